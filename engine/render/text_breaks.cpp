#include "engine/render/text_breaks.h"

namespace engine {

bool IsBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF)       // CJK radicals, punctuation, kana, ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)    // hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)    // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)    // full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF); // supplementary ideographs
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

} // namespace engine
