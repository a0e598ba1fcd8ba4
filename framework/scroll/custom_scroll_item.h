#pragma once
// The base of every loop-item script of a custom scroll view: RefreshItem(index) fills the item's
// visuals for list entry `index`. The base does nothing. Head and tail templates are held as this
// type too, but are never refreshed.

#include "engine/core/component.h"

#include <cstdint>

namespace TOOLS {

class CustomScrollItem : public engine::Component {
    ENGINE_COMPONENT(CustomScrollItem, "TOOLS.CustomScrollItem", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<CustomScrollItem>& t);

    virtual void RefreshItem(std::int32_t index);
};

} // namespace TOOLS
