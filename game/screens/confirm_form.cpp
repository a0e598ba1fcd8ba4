#include "game/screens/confirm_form.h"

#include "engine/ui/text.h"
#include "framework/ui/ui_manager.h"
#include "platform/localization/localization.h"

#include <utility>

namespace Game {

using platform::localization::Localization;

void ConfirmForm::Reflect(engine::TypeBuilder<ConfirmForm>& t) {
    t.Field("title", &ConfirmForm::title)
        .Field("detail", &ConfirmForm::detail)
        .Field("confirmLabel", &ConfirmForm::confirmLabel)
        .Method("Confirm", &ConfirmForm::Confirm);
}

void ConfirmForm::Ask(std::string_view titleKey, std::string_view detailKey, std::string_view confirmKey,
                      std::function<void()> action) {
    const auto show = [](const engine::Ref<engine::Text>& label, std::string_view key) {
        if (engine::Text* text = label.Lock()) {
            text->text = Localization::Translate(key);
        }
    };
    show(title, titleKey);
    show(detail, detailKey);
    show(confirmLabel, confirmKey);
    action_ = std::move(action);
}

void ConfirmForm::Confirm() {
    std::function<void()> action = std::exchange(action_, nullptr);
    // Unlisted at once, so that the board takes moves again while the form plays its way out.
    TOOLS::UIManager::GetInstance().CloseForm(*this);
    if (action) {
        action();
    }
}

} // namespace Game
