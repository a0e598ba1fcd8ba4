#include "engine/assets/look.h"

#include "engine/assets/resource_store.h"
#include "engine/assets/sprite.h"

#include <unordered_map>

namespace engine {
namespace {

struct LookState {
    LookData data;
    // By sprite name; null for a sprite the look does not replace.
    std::unordered_map<std::string, std::shared_ptr<Sprite>> replacements;
};

LookState& State() {
    static LookState state;
    return state;
}

} // namespace

void Look::Use(LookData look) {
    State() = LookState{.data = std::move(look), .replacements = {}};
}

const LookData& Look::Current() {
    return State().data;
}

std::optional<Color> Look::ColorNamed(std::string_view name) {
    const auto& colors = State().data.colors;
    const auto found = colors.find(name);
    return found != colors.end() ? std::optional<Color>(found->second) : std::nullopt;
}

const Sprite& Look::SpriteFor(const Sprite& sprite) {
    LookState& state = State();
    if (state.data.spriteFolder.empty()) {
        return sprite;
    }
    auto found = state.replacements.find(sprite.Name());
    if (found == state.replacements.end()) {
        found = state.replacements
                    .emplace(sprite.Name(),
                             ResourceStore::Load<Sprite>(state.data.spriteFolder + "/" + sprite.Name()))
                    .first;
    }
    return found->second ? *found->second : sprite;
}

} // namespace engine
