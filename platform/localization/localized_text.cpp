#include "platform/localization/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "platform/localization/localization.h"

namespace platform::localization {

void LocalizedText::Reflect(engine::TypeBuilder<LocalizedText>& t) {
    t.Field("key", &LocalizedText::key).Method("SetKey", &LocalizedText::SetKey);
}

void LocalizedText::Refresh() {
    // A text made by code gets its key after it is enabled: until then the label keeps what it has.
    if (key.empty()) {
        text_.clear();
        return;
    }
    text_ = Localization::Translate(key);
    if (auto* label = gameObject().GetComponent<engine::Text>()) {
        label->text = text_;
    }
}

void LocalizedText::SetKey(std::string newKey) {
    key = std::move(newKey);
    Refresh();
}

} // namespace platform::localization
