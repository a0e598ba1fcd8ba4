#pragma once
// Reads JSON text value by value, without building a tree: for a data file large enough that
// parsing it into a tree would slow the start (the history holds thousands of solves). The caller
// walks the structure it expects; any value can also be skipped, which gives its text exactly as
// written, so that members the caller does not know can be kept and written back.
//
// Strict JSON (RFC 8259): strings must be UTF-8 without control characters, numbers have JSON's
// form, nothing follows the top value but whitespace; it takes what the JSON library the game uses
// takes, but for a NUL byte, at which that library stops reading and which JSON has nowhere. After
// the first error every call fails.
//
//   JsonScanner in(text);
//   std::string key;
//   in.BeginObject();
//   while (in.NextMember(key)) { if (key == "n") in.ReadInteger(n); else in.SkipValue(); }
//   bool good = !in.Failed() && in.AtEnd();

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class JsonScanner {
public:
    // A byte-order mark at the start is skipped, as the JSON library does.
    explicit JsonScanner(std::string_view text);

    bool Failed() const { return failed_; }

    // An object: BeginObject, then NextMember until it returns false, which it does after the
    // closing brace (or on an error). The member's value must be read or skipped before the next.
    bool BeginObject();
    bool NextMember(std::string& key);
    // An array, the same way: NextElement is true while another element follows.
    bool BeginArray();
    bool NextElement();

    // A whole number (no fraction, no exponent) that 64 bits hold.
    bool ReadInteger(std::int64_t& value);
    bool ReadBool(bool& value);
    bool ReadString(std::string& value);
    // Any value; `text` (when given) gets its text as written.
    bool SkipValue(std::string_view* text = nullptr);

    // True when nothing but whitespace is left.
    bool AtEnd();

private:
    bool Fail();
    void SkipWhitespace();
    bool Consume(char c);
    bool ScanString(std::string* value);
    // After a backslash: the escape's code point (a surrogate pair read whole).
    bool ScanEscape(char32_t& code);
    bool ScanUnicodeEscape(char32_t& code);
    // Four hex digits.
    bool ScanHexUnit(char32_t& unit);
    bool ScanNumber();
    bool ScanLiteral(std::string_view literal);
    // Reads a key and its colon, for NextMember and SkipValue.
    bool ScanKey(std::string* key);
    // The next member or element of the innermost open object or array: true when one follows.
    bool NextInContainer(char close, std::string* key);

    std::string_view text_;
    std::size_t at_ = 0;
    bool failed_ = false;
    // Per open object or array: whether its first member or element is still to come.
    std::vector<bool> atFirst_;
};

} // namespace Game
