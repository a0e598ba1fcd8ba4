#pragma once
// Rich text: `<sprite=N>` tags that stand for cell N of a sprite sheet, mixed with plain text.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichSegment {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    // The UTF-8 text of a text segment.
    std::string text{};
    // The cell index of a sprite segment.
    int sprite = -1;
    bool operator==(const RichSegment&) const = default;
};

// A tag that is not `<sprite=N>` with 0 <= N < spriteCount stays text, so a mistake shows on
// screen instead of vanishing. Adjacent text is merged into one segment.
std::vector<RichSegment> ParseRichText(std::string_view text, int spriteCount);

} // namespace engine
