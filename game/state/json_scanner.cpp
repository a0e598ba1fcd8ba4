#include "game/state/json_scanner.h"

#include "engine/core/ascii_case.h"
#include "engine/core/utf8.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Game {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// 2^1024 - 2^970, halfway between the largest double and the next power of two: a number of that
// size or more rounds to infinity, which the JSON library refuses (smaller ones, however tiny, it
// takes).
constexpr std::string_view kInfinityDigits =
    "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179775872070"
    "9633028641669288791094655554785194040263065748867150582068190890200070838367627385484581771153176447"
    "5730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904"
    "174497792";

// Whether a number's magnitude rounds to infinity as a double, decided on its digits.
bool OverflowsDouble(std::string_view number) {
    if (number.starts_with('-')) {
        number.remove_prefix(1);
    }
    const std::size_t exponentAt = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, exponentAt);
    // The exponent, held within a range far beyond where the answer changes.
    std::int64_t exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = number.substr(exponentAt + 1);
        const bool negative = digits.starts_with('-');
        if (negative || digits.starts_with('+')) {
            digits.remove_prefix(1);
        }
        for (const char c : digits) {
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
        }
        exponent = negative ? -exponent : exponent;
    }
    // value = 0.significant x 10^(exponent + digits before the point)
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    std::string significant(whole);
    if (point != std::string_view::npos) {
        significant += mantissa.substr(point + 1);
    }
    std::int64_t scale = exponent + static_cast<std::int64_t>(whole.size());
    const std::size_t firstDigit = significant.find_first_not_of('0');
    if (firstDigit == std::string::npos) {
        return false; // zero
    }
    scale -= static_cast<std::int64_t>(firstDigit);
    significant.erase(0, firstDigit);
    const auto limitScale = static_cast<std::int64_t>(kInfinityDigits.size());
    return scale > limitScale || (scale == limitScale && significant >= kInfinityDigits);
}

} // namespace

JsonScanner::JsonScanner(std::string_view text) : text_(text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text_.starts_with(kByteOrderMark)) {
        at_ = kByteOrderMark.size();
    }
}

bool JsonScanner::Fail() {
    failed_ = true;
    return false;
}

void JsonScanner::SkipWhitespace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
        ++at_;
    }
}

bool JsonScanner::Consume(char c) {
    SkipWhitespace();
    if (at_ < text_.size() && text_[at_] == c) {
        ++at_;
        return true;
    }
    return false;
}

bool JsonScanner::BeginObject() {
    if (failed_ || !Consume('{')) {
        return Fail();
    }
    atFirst_.push_back(true);
    return true;
}

bool JsonScanner::BeginArray() {
    if (failed_ || !Consume('[')) {
        return Fail();
    }
    atFirst_.push_back(true);
    return true;
}

bool JsonScanner::NextMember(std::string& key) {
    return NextInContainer('}', &key);
}

bool JsonScanner::NextElement() {
    return NextInContainer(']', nullptr);
}

bool JsonScanner::NextInContainer(char close, std::string* key) {
    if (failed_ || atFirst_.empty()) {
        return Fail();
    }
    if (Consume(close)) {
        atFirst_.pop_back();
        return false;
    }
    if (!atFirst_.back() && !Consume(',')) {
        return Fail();
    }
    atFirst_.back() = false;
    return key == nullptr || ScanKey(key);
}

bool JsonScanner::ScanKey(std::string* key) {
    SkipWhitespace();
    return ScanString(key) && (Consume(':') || Fail());
}

bool JsonScanner::ScanString(std::string* value) {
    if (at_ >= text_.size() || text_[at_] != '"') {
        return Fail();
    }
    ++at_;
    if (value != nullptr) {
        value->clear();
    }
    while (true) {
        // Plain characters are taken in one piece up to the next quote, escape or special byte.
        const std::size_t from = at_;
        while (at_ < text_.size()) {
            const auto byte = static_cast<unsigned char>(text_[at_]);
            if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) {
                break;
            }
            ++at_;
        }
        if (value != nullptr) {
            value->append(text_.substr(from, at_ - from));
        }
        if (at_ >= text_.size()) {
            return Fail();
        }
        const auto byte = static_cast<unsigned char>(text_[at_]);
        if (byte == '"') {
            ++at_;
            return true;
        }
        if (byte < 0x20) {
            return Fail();
        }
        if (byte >= 0x80) {
            const engine::Utf8Char c = engine::ReadUtf8Char(text_, at_);
            if (c.length == 0) {
                return Fail();
            }
            if (value != nullptr) {
                value->append(text_.substr(at_, c.length));
            }
            at_ += c.length;
            continue;
        }
        // An escape.
        ++at_;
        char32_t code = 0;
        if (!ScanEscape(code)) {
            return Fail();
        }
        if (value != nullptr) {
            engine::AppendUtf8(*value, code);
        }
    }
}

bool JsonScanner::ScanEscape(char32_t& code) {
    if (at_ >= text_.size()) {
        return false;
    }
    const char escaped = text_[at_++];
    switch (escaped) {
    case '"':
    case '\\':
    case '/':
        code = static_cast<char32_t>(escaped);
        return true;
    case 'b':
        code = '\b';
        return true;
    case 'f':
        code = '\f';
        return true;
    case 'n':
        code = '\n';
        return true;
    case 'r':
        code = '\r';
        return true;
    case 't':
        code = '\t';
        return true;
    case 'u':
        return ScanUnicodeEscape(code);
    default:
        return false;
    }
}

bool JsonScanner::ScanUnicodeEscape(char32_t& code) {
    if (!ScanHexUnit(code)) {
        return false;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) {
        return false; // a low surrogate on its own
    }
    if (code < 0xD800 || code > 0xDBFF) {
        return true;
    }
    char32_t low = 0;
    if (at_ + 2 > text_.size() || text_[at_] != '\\' || text_[at_ + 1] != 'u') {
        return false;
    }
    at_ += 2;
    if (!ScanHexUnit(low) || low < 0xDC00 || low > 0xDFFF) {
        return false;
    }
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    return true;
}

bool JsonScanner::ScanHexUnit(char32_t& unit) {
    if (at_ + 4 > text_.size()) {
        return false;
    }
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = engine::AsciiHexValue(text_[at_++]);
        if (digit < 0) {
            return false;
        }
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return true;
}

bool JsonScanner::ScanNumber() {
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    const std::size_t from = at_;
    auto digits = [this] {
        const std::size_t first = at_;
        while (at_ < text_.size() && IsDigit(text_[at_])) {
            ++at_;
        }
        return at_ > first;
    };
    if (at_ < text_.size() && text_[at_] == '-') {
        ++at_;
    }
    if (at_ < text_.size() && text_[at_] == '0') {
        ++at_;
    } else if (!digits()) {
        return Fail();
    }
    if (at_ < text_.size() && text_[at_] == '.') {
        ++at_;
        if (!digits()) {
            return Fail();
        }
    }
    const bool exponent = at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E');
    if (exponent) {
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
            ++at_;
        }
        if (!digits()) {
            return Fail();
        }
    }
    // Short numbers without an exponent, as every number of the game's own files, cannot overflow.
    const std::string_view number = text_.substr(from, at_ - from);
    const bool mayOverflow = exponent || number.size() >= kInfinityDigits.size();
    return !mayOverflow || !OverflowsDouble(number) || Fail();
}

bool JsonScanner::ScanLiteral(std::string_view literal) {
    if (text_.substr(at_, literal.size()) != literal) {
        return Fail();
    }
    at_ += literal.size();
    return true;
}

bool JsonScanner::ReadInteger(std::int64_t& value) {
    SkipWhitespace();
    const std::size_t from = at_;
    if (failed_ || !ScanNumber()) {
        return Fail();
    }
    const std::string_view number = text_.substr(from, at_ - from);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return (error == std::errc() && end == number.data() + number.size()) || Fail();
}

bool JsonScanner::ReadBool(bool& value) {
    SkipWhitespace();
    if (failed_) {
        return false;
    }
    if (text_.substr(at_, 4) == "true") {
        at_ += 4;
        value = true;
        return true;
    }
    value = false;
    return ScanLiteral("false");
}

bool JsonScanner::ReadString(std::string& value) {
    SkipWhitespace();
    return !failed_ && ScanString(&value);
}

bool JsonScanner::SkipValue(std::string_view* text) {
    SkipWhitespace();
    if (failed_) {
        return false;
    }
    const std::size_t from = at_;
    // Nested objects and arrays are followed without recursion, so any depth is safe.
    std::vector<char> open;
    while (true) {
        SkipWhitespace();
        if (at_ >= text_.size()) {
            return Fail();
        }
        const char c = text_[at_];
        bool valueDone = true;
        if (c == '{' || c == '[') {
            ++at_;
            const char close = c == '{' ? '}' : ']';
            if (!Consume(close)) {
                open.push_back(c);
                valueDone = false;
                if (c == '{' && !ScanKey(nullptr)) {
                    return false;
                }
            }
        } else if (c == '"') {
            if (!ScanString(nullptr)) {
                return false;
            }
        } else if (c == 't' || c == 'f' || c == 'n') {
            if (!ScanLiteral(c == 't' ? "true" : c == 'f' ? "false" : "null")) {
                return false;
            }
        } else if (!ScanNumber()) {
            return false;
        }
        // After a whole value: close what ends here, and go on after a comma.
        while (valueDone) {
            if (open.empty()) {
                if (text != nullptr) {
                    *text = text_.substr(from, at_ - from);
                }
                return true;
            }
            const char close = open.back() == '{' ? '}' : ']';
            if (Consume(close)) {
                open.pop_back();
            } else if (Consume(',')) {
                if (open.back() == '{' && !ScanKey(nullptr)) {
                    return false;
                }
                valueDone = false;
            } else {
                return Fail();
            }
        }
    }
}

bool JsonScanner::AtEnd() {
    SkipWhitespace();
    return !failed_ && at_ == text_.size();
}

} // namespace Game
