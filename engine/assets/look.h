#pragma once
// The look the screen is drawn in: colours by name, which graphics take theirs from (Graphic's
// colorName), and a folder of the resource store whose sprites are drawn in place of the sprites of
// the same name. A scene names its sprites and colours once; switching the look redraws everything
// in the new one, at once, without building anything again.
//
// A replacement sprite is drawn with its own pixels and nine-slice borders; where it lies and how
// large it is still come from the sprite it stands in for, so a look should give the same sizes.
// Replacements are loaded when first drawn and kept while the look is in use; another look lets
// them go. Main thread only.

#include "engine/core/math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Sprite;

struct LookData {
    std::string name{};
    // Replacements are "<spriteFolder>/<sprite name>"; empty: every sprite as it is.
    std::string spriteFolder{};
    std::map<std::string, Color, std::less<>> colors{};
};

class Look {
public:
    Look() = delete;

    // From the next frame drawn on.
    static void Use(LookData look);
    static const LookData& Current();
    // The current look's colour of that name; none when it has none.
    static std::optional<Color> ColorNamed(std::string_view name);
    // The current look's replacement for the sprite, or the sprite itself.
    static const Sprite& SpriteFor(const Sprite& sprite);
    // Shorthand for a sprite held by a pointer that may be null.
    static const Sprite* SpriteFor(const std::shared_ptr<Sprite>& sprite) {
        return sprite ? &SpriteFor(*sprite) : nullptr;
    }
};

} // namespace engine
