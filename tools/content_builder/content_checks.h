#pragma once
// Checks of single content files, before anything is packed: a broken file must stop the build
// with its name and the reason, not reach the game.

#include "engine/assets/bundle_format.h"
#include "engine/core/result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

// The parsed JSON text, or the line and column of the fault.
engine::Result<nlohmann::json> ParseJsonText(std::span<const std::uint8_t> bytes);

// The same, and the text must be a JSON object (scenes, templates, sprite sheets).
engine::Result<nlohmann::json> ParseJsonObject(std::span<const std::uint8_t> bytes);

// The asset type a bundle file has by its extension; nothing for a file no asset can be made of.
std::optional<engine::BundleAssetType> AssetTypeOfFile(std::string_view path);

// Whether the bytes look like what the file's type and extension promise, or why not.
engine::Result<void> CheckAssetBytes(std::string_view path, engine::BundleAssetType type,
                                     std::span<const std::uint8_t> bytes);

// A sprite sheet description sits beside its image as "<image name>.sprite.json".
inline constexpr std::string_view kSpriteSheetSuffix = ".sprite.json";
bool IsSpriteSheetFile(std::string_view path);
// The path of the PNG a sprite sheet description belongs to.
std::string SpriteSheetImagePath(std::string_view sheetPath);

} // namespace tools
