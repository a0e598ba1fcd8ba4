#include "framework/scroll/custom_scroll_item.h"

namespace TOOLS {

void CustomScrollItem::Reflect(engine::TypeBuilder<CustomScrollItem>& t) {
    t.Method("RefreshItem", &CustomScrollItem::RefreshItem);
}

void CustomScrollItem::RefreshItem(std::int32_t) {
}

} // namespace TOOLS
