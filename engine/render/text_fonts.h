#pragma once
// The fonts of the UI: DejaVu Sans (regular and bold) for Latin text and WenQuanYi Micro Hei as
// the fallback for characters DejaVu lacks (Chinese). Opened through SDL2_ttf, one open font per
// slot, set to the pixel size asked for: a face of its own per size would hold the font's tables
// again for every size. The fallback has no bold face of its own: bold Chinese is the regular face
// emboldened by the font library (its strokes thickened), unless a bold file is named.

#include "engine/render/text_layout.h"

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontSearch {
    // An environment variable naming the file; it wins over the candidates when it names a file.
    const char* envVar = "";
    std::vector<std::filesystem::path> candidates{};
    // For the error line, e.g. "regular text".
    const char* use = "";
};

// The first file that exists, or an empty path after an error line naming the variable to set.
std::filesystem::path FindFontFile(const FontSearch& search);

struct FontFiles {
    std::filesystem::path regular{};
    std::filesystem::path bold{};
    std::filesystem::path cjk{};
    // Empty: the CJK font emboldened.
    std::filesystem::path cjkBold{};

    // SLIDEPUZZLE_FONT_REGULAR, SLIDEPUZZLE_FONT_BOLD and SLIDEPUZZLE_FONT_CJK, then the paths the
    // Debian packages fonts-dejavu-core and fonts-wqy-microhei install to; SLIDEPUZZLE_FONT_CJK_BOLD
    // when it names a file.
    static FontFiles Locate();
};

class FontLibrary {
public:
    explicit FontLibrary(FontFiles files = FontFiles::Locate());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Opened on first use; null when the slot has no usable file. Bold without a file of its own
    // is the regular font; CJK bold without one is the CJK font emboldened. The font is the slot's one: it
    // keeps the size until the slot is asked for at another.
    TTF_Font* Get(FontSlot slot, int pixelSize);
    // The primary slot, or the fallback of its weight (Cjk, CjkBold) for a character only the
    // fallback font has.
    FontSlot SlotFor(FontSlot primary, char32_t c, int pixelSize);

private:
    const std::filesystem::path& PathOf(FontSlot slot) const;

    FontFiles files_;
    bool ttfReady_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::map<FontSlot, OpenFont> open_;
};

} // namespace engine
