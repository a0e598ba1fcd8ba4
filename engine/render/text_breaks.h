#pragma once
// The character classes line breaking needs.

namespace engine {

// Ideographs, kana, hangul and full-width forms: a line may break before or after any of them.
bool IsBreakAnywhere(char32_t c);
bool IsSpace(char32_t c);

} // namespace engine
