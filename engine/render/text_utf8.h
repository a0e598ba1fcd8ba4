#pragma once
// UTF-8 decoding and encoding for text layout, and the character classes line breaking needs.

#include <string>
#include <string_view>

namespace engine {

// Malformed bytes each decode to U+FFFD, so broken text still shows where it breaks.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view text);

// Ideographs, kana, hangul and full-width forms: a line may break before or after any of them.
bool IsBreakAnywhere(char32_t c);
bool IsSpace(char32_t c);

} // namespace engine
