#include "game/screens/usable_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Game {

void ShowUsable(engine::Button* button, bool usable) {
    if (button == nullptr || button->interactable == usable) {
        return;
    }
    button->interactable = usable;
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
        image->color.a = usable ? 1.0f : 0.4f;
    }
}

} // namespace Game
