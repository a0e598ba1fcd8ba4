#include "engine/render/text_fonts.h"

#include "engine/core/log.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

namespace engine {

std::filesystem::path FindFontFile(const FontSearch& search) {
    // With an error_code a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    // An empty variable counts as unset. One that names no file is not fatal: the candidates are
    // still tried.
    if (const char* chosen = std::getenv(search.envVar); chosen != nullptr && *chosen != '\0') {
        if (std::filesystem::is_regular_file(chosen, error)) {
            return chosen;
        }
        Log::Warning(std::string(search.envVar) + " names no font file: " + chosen);
    }
    for (const std::filesystem::path& candidate : search.candidates) {
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    Log::Error(std::string("No font found for ") + search.use + ": set " + search.envVar +
               " to a TrueType font file");
    return {};
}

namespace {

// Only a file named on purpose: without one, the CJK font is emboldened, which is not an error.
std::filesystem::path CjkBoldFile() {
    const char* chosen = std::getenv("SLIDEPUZZLE_FONT_CJK_BOLD");
    if (chosen == nullptr || *chosen == '\0') {
        return {};
    }
    std::error_code error;
    if (std::filesystem::is_regular_file(chosen, error)) {
        return chosen;
    }
    Log::Warning(std::string("SLIDEPUZZLE_FONT_CJK_BOLD names no font file: ") + chosen);
    return {};
}

} // namespace

FontFiles FontFiles::Locate() {
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
    return {
        .regular = FindFontFile({.envVar = "SLIDEPUZZLE_FONT_REGULAR",
                                 .candidates = {dejavu / "DejaVuSans.ttf"},
                                 .use = "regular text (install fonts-dejavu-core)"}),
        .bold = FindFontFile({.envVar = "SLIDEPUZZLE_FONT_BOLD",
                              .candidates = {dejavu / "DejaVuSans-Bold.ttf"},
                              .use = "bold text (install fonts-dejavu-core)"}),
        .cjk = FindFontFile({.envVar = "SLIDEPUZZLE_FONT_CJK",
                             .candidates = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
                             .use = "Chinese text (install fonts-wqy-microhei)"}),
        .cjkBold = CjkBoldFile(),
    };
}

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)), ttfReady_(TTF_Init() == 0) {
    if (!ttfReady_) {
        Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    for (const auto& [slot, open] : open_) {
        if (open.font != nullptr) {
            TTF_CloseFont(open.font);
        }
    }
    if (ttfReady_) {
        TTF_Quit();
    }
}

const std::filesystem::path& FontLibrary::PathOf(FontSlot slot) const {
    switch (slot) {
    case FontSlot::Bold:
        return files_.bold.empty() ? files_.regular : files_.bold;
    case FontSlot::Cjk:
        return files_.cjk;
    case FontSlot::CjkBold:
        return files_.cjkBold.empty() ? files_.cjk : files_.cjkBold;
    case FontSlot::Regular:
        break;
    }
    return files_.regular;
}

TTF_Font* FontLibrary::Get(FontSlot slot, int pixelSize) {
    if (!ttfReady_ || pixelSize <= 0) {
        return nullptr;
    }
    if (const auto found = open_.find(slot); found != open_.end()) {
        OpenFont& open = found->second;
        if (open.font != nullptr && open.pixelSize != pixelSize) {
            if (TTF_SetFontSize(open.font, pixelSize) != 0) {
                Log::Error("Cannot set font size " + std::to_string(pixelSize) + ": " + TTF_GetError());
                return nullptr;
            }
            open.pixelSize = pixelSize;
        }
        return open.font;
    }
    const std::filesystem::path& path = PathOf(slot);
    TTF_Font* font = nullptr;
    if (!path.empty()) {
        font = TTF_OpenFont(path.string().c_str(), pixelSize);
        if (font == nullptr) {
            Log::Error("Cannot open font " + path.string() + ": " + TTF_GetError());
        } else if (slot == FontSlot::CjkBold && files_.cjkBold.empty()) {
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
    }
    // A failure is remembered too, so a broken file is reported once, not every frame.
    open_.emplace(slot, OpenFont{font, pixelSize});
    return font;
}

FontSlot FontLibrary::SlotFor(FontSlot primary, char32_t c, int pixelSize) {
    TTF_Font* font = Get(primary, pixelSize);
    if (font != nullptr && TTF_GlyphIsProvided32(font, c)) {
        return primary;
    }
    const FontSlot fallbackSlot = primary == FontSlot::Bold ? FontSlot::CjkBold : FontSlot::Cjk;
    TTF_Font* fallback = Get(fallbackSlot, pixelSize);
    if (fallback != nullptr && TTF_GlyphIsProvided32(fallback, c)) {
        return fallbackSlot;
    }
    return primary;
}

} // namespace engine
