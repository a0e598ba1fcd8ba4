/*
 * Splits rich text into text and sprite segments in one pass over its '<' characters.
 * ParseRichText tries a tag at each '<'. A match flushes the plain text pending since the last tag
 * and then adds the sprite, while a mismatch leaves the '<' in the pending text.
 */
#include "engine/render/text_rich.h"

#include <charconv>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<sprite=";

// The index of a well-formed tag at the start of text, with the tag's length; -1 otherwise.
int ParseSpriteTag(std::string_view text, int spriteCount, std::size_t& length) {
    if (!text.starts_with(kOpen)) {
        return -1;
    }
    const std::size_t close = text.find('>', kOpen.size());
    if (close == std::string_view::npos || close == kOpen.size()) {
        return -1;
    }
    const std::string_view digits = text.substr(kOpen.size(), close - kOpen.size());
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The number must fill the whole span up to '>': for `<sprite=3x>` from_chars stops at x, so
    // end falls short and the tag is rejected. A number too large for int sets error.
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0 || index >= spriteCount) {
        return -1;
    }
    length = close + 1;
    return index;
}

void AppendText(std::vector<RichSegment>& segments, std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (segments.empty() || segments.back().kind != RichSegment::Kind::Text) {
        segments.push_back({.kind = RichSegment::Kind::Text});
    }
    segments.back().text.append(text);
}

} // namespace

std::vector<RichSegment> ParseRichText(std::string_view text, int spriteCount) {
    std::vector<RichSegment> segments;
    std::size_t start = 0;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos) {
        std::size_t length = 0;
        const int sprite = ParseSpriteTag(text.substr(at), spriteCount, length);
        if (sprite < 0) {
            // start stays put, so the rejected '<' is kept as text. Resuming one character on
            // still finds the tag in `<<sprite=0>`.
            at = text.find('<', at + 1);
            continue;
        }
        AppendText(segments, text.substr(start, at - start));
        segments.push_back({.kind = RichSegment::Kind::Sprite, .sprite = sprite});
        start = at + length;
        at = text.find('<', start);
    }
    AppendText(segments, text.substr(start));
    return segments;
}

} // namespace engine
