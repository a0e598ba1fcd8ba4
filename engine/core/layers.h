#pragma once
// Layer names and numbers (0..31). The built-in layers are "Default" (0), "TransparentFX" (1),
// "Ignore Raycast" (2), "Water" (4) and "UI" (5); other names get the next free number from 8 on
// when first defined.

#include <string>
#include <string_view>

namespace engine::Layers {

// The number of a layer name, or -1 if the name is not defined.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
// Defines a layer name (if new) and returns its number; -1 when all 32 are taken.
int Define(std::string_view name);
// A mask with the bits of the given layers.
int GetMask(std::initializer_list<std::string_view> names);

} // namespace engine::Layers
