/*
 * Converts between UTF-8 bytes and code points, and sorts characters into classes for line
 * breaking. Decoding takes the sequence length from the lead byte, gathers six bits from each
 * continuation byte and then checks the value. Encoding swaps code points that UTF-8 cannot carry
 * for the same replacement character that decoding uses.
 */
#include "engine/render/text_utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A byte yields at most one character, so this reserve is enough for the whole result.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        }
        // length is still 0 for a stray continuation byte or a lead of 0xF8 and above. The size
        // check keeps the loop below from reading past a sequence cut off by the end of the text.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = IsContinuation(byte);
            // For E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            out.push_back(kReplacement);
            // Only the lead byte is skipped, so a good character right after a broken sequence is
            // still decoded. The overlong pair C0 80 gives two replacements, one for each byte.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Must come before the length is chosen, as the replacement itself takes the three-byte
    // branch.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = kReplacement;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        AppendUtf8(out, c);
    }
    return out;
}

bool IsBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF)       // CJK radicals, punctuation, kana, ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)    // hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)    // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)    // full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF); // supplementary ideographs
}

bool IsSpace(char32_t c) {
    // U+3000 also lies in the first range of IsBreakAnywhere, so the two classes overlap.
    return c == U' ' || c == U'\t' || c == 0x3000;
}

} // namespace engine
