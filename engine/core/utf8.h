#pragma once
// UTF-8 reading and writing, shared by text layout and the content builder's checks.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One character read from UTF-8 bytes. `length` is 0 when the bytes at that place are malformed:
// a bad lead or continuation byte, a cut-off sequence, an overlong form, a surrogate or a value
// past U+10FFFF.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;
};
Utf8Char ReadUtf8Char(std::string_view text, std::size_t offset);

// Offset of the first malformed byte; none when the whole text is UTF-8.
std::optional<std::size_t> FindBadUtf8(std::string_view text);

// Malformed bytes each decode to U+FFFD, so broken text still shows where it breaks.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine
