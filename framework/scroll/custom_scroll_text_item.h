#pragma once
// A loop item that shows its entry as text: `prefix` followed by the entry index.

#include "engine/ui/text.h"
#include "framework/scroll/custom_scroll_item.h"

#include <string>

namespace TOOLS {

class CustomScrollTextItem : public CustomScrollItem {
    ENGINE_COMPONENT(CustomScrollTextItem, "TOOLS.CustomScrollTextItem", CustomScrollItem)
public:
    static void Reflect(engine::TypeBuilder<CustomScrollTextItem>& t);

    engine::Ref<engine::Text> label;
    std::string prefix;

    void RefreshItem(std::int32_t index) override;
};

} // namespace TOOLS
