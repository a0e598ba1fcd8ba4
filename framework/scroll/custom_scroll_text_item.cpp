#include "framework/scroll/custom_scroll_text_item.h"

namespace TOOLS {

void CustomScrollTextItem::Reflect(engine::TypeBuilder<CustomScrollTextItem>& t) {
    t.Field("label", &CustomScrollTextItem::label).Field("prefix", &CustomScrollTextItem::prefix);
}

void CustomScrollTextItem::RefreshItem(std::int32_t index) {
    if (engine::Text* text = label.Lock()) {
        text->text = prefix + std::to_string(index);
    }
}

} // namespace TOOLS
