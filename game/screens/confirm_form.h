#pragma once
// A small pop-up that asks before a game is thrown away: a question, what would be lost, Cancel
// (Escape) and the action's own button (Enter, Space). As a pop-up form it holds the board and
// the clock while it is open; confirmed, it closes and runs the action.

#include "framework/ui/base_ui_form.h"

#include <functional>
#include <string_view>

namespace engine {
class Text;
}

namespace Game {

class ConfirmForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(ConfirmForm, "Game.ConfirmForm", TOOLS::BaseUIForm)
public:
    static void Reflect(engine::TypeBuilder<ConfirmForm>& t);

    // The texts by their keys in the string tables; the action runs on confirmation, at most once.
    void Ask(std::string_view titleKey, std::string_view detailKey, std::string_view confirmKey,
             std::function<void()> action);
    // Bound to the action's button.
    void Confirm();

private:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> detail;
    engine::Ref<engine::Text> confirmLabel;
    std::function<void()> action_;
};

} // namespace Game
