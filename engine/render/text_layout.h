#pragma once
// Line layout of UTF-8 text, independent of how glyphs are drawn: the fonts are asked only for
// which of them draws a character and how wide a run is, so layout is testable without fonts.
//
// Lines break at spaces, and before or after any CJK character; a word wider than the whole
// line is split between characters. Sprites stick to the text around them like letters.

#include "engine/render/text_rich.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The fonts text is drawn with; Cjk is the fallback for characters the primary font lacks, and
// CjkBold the one for bold text.
enum class FontSlot { Regular, Bold, Cjk, CjkBold };

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual FontSlot FontFor(char32_t c) const = 0;
    virtual float TextWidth(FontSlot font, std::string_view utf8) const = 0;
    // The width of sprite cell N drawn at the height of a line.
    virtual float SpriteWidth(int sprite) const = 0;
    // The distance between baselines of two lines at line spacing 1.
    virtual float LineHeight() const = 0;
};

struct LayoutOptions {
    // Lines wider than this wrap; infinity lets them overflow.
    float maxWidth = std::numeric_limits<float>::infinity();
    // A multiple of the line height.
    float lineSpacing = 1.0f;
    // Reads `<sprite=N>` tags for N below spriteCount.
    bool richText = false;
    int spriteCount = 0;
};

struct LayoutRun {
    RichSegment::Kind kind = RichSegment::Kind::Text;
    FontSlot font = FontSlot::Regular;
    std::string text{};
    int sprite = -1;
    // From the left edge of the line.
    float x = 0;
    float width = 0;
    bool operator==(const LayoutRun&) const = default;
};

struct LayoutLine {
    std::vector<LayoutRun> runs{};
    float width = 0;
};

struct TextLayout {
    std::vector<LayoutLine> lines{};
    // From the top of one line to the top of the next.
    float lineAdvance = 0;
    // The widest line, and the height from the top of the first line to the bottom of the last.
    float width = 0;
    float height = 0;
};

TextLayout LayOutText(std::string_view text, const LayoutOptions& options, const TextMetrics& metrics);

} // namespace engine
