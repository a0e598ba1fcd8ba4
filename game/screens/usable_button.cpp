#include "game/screens/usable_button.h"

#include "engine/assets/resource_store.h"
#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

#include <string>
#include <string_view>

namespace Game {
namespace {

constexpr std::string_view kDisabledSuffix = "_disabled";

// The picture of the other state, if the store has one.
std::shared_ptr<engine::Sprite> OtherPicture(const engine::Sprite& shown, bool usable) {
    const std::string& name = shown.Name();
    const bool showsDisabled = name.ends_with(kDisabledSuffix);
    if (usable == !showsDisabled) {
        return nullptr;
    }
    return engine::ResourceStore::Load<engine::Sprite>(
        usable ? name.substr(0, name.size() - kDisabledSuffix.size()) : name + std::string(kDisabledSuffix));
}

} // namespace

void ShowUsable(engine::Button* button, bool usable) {
    if (button == nullptr || button->interactable == usable) {
        return;
    }
    button->interactable = usable;
    auto* image = button->gameObject().GetComponent<engine::Image>();
    if (image == nullptr) {
        return;
    }
    if (std::shared_ptr<engine::Sprite> other =
            image->sprite ? OtherPicture(*image->sprite, usable) : nullptr) {
        image->sprite = std::move(other);
        image->color.a = 1.0f;
        return;
    }
    image->color.a = usable ? 1.0f : 0.4f;
}

} // namespace Game
