#include "game/rules/deal_code.h"

#include "game/rules/permutation_index.h"
#include "game/rules/solver.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace Game {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// The check symbols for the remainders 32 to 36 follow the digits.
constexpr std::string_view kCheckSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ*~$=U";
constexpr std::uint32_t kBase = 32;
constexpr int kCheckModulus = 37;

// The base-32 digits of the index: the fewest that hold (rank * rank)! - 1, for ranks 3 to 6.
constexpr std::array<int, 4> kIndexDigits = {4, 9, 17, 28};

int IndexDigits(int rank) {
    return kIndexDigits[static_cast<std::size_t>(rank - kMinRank)];
}

// The value of a code character as the reader takes it; none for a character no code has.
std::optional<int> ReadDigit(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char canonical = upper == 'I' || upper == 'L' ? '1' : upper == 'O' ? '0' : upper;
    const std::size_t found = kDigits.find(canonical);
    return found == std::string_view::npos ? std::nullopt : std::optional<int>(static_cast<int>(found));
}

std::optional<int> ReadCheckSymbol(char c) {
    if (const std::optional<int> digit = ReadDigit(c)) {
        return digit;
    }
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t found = kCheckSymbols.find(upper, kBase);
    return found == std::string_view::npos ? std::nullopt : std::optional<int>(static_cast<int>(found));
}

// Everything before the check character, read as one base-32 number, modulo 37.
int CheckValue(int rank, const std::vector<int>& digits) {
    int remainder = rank;
    for (const int digit : digits) {
        remainder = (remainder * static_cast<int>(kBase) + digit) % kCheckModulus;
    }
    return remainder;
}

bool Ignored(char c) {
    return c == '-' || std::isspace(static_cast<unsigned char>(c));
}

// The character starting at `at` for a message: its whole UTF-8 sequence, or a control character
// written as \xHH so that it cannot act on the terminal.
std::string CharacterAt(const std::string& text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) {
        constexpr std::string_view kHex = "0123456789ABCDEF";
        return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
    }
    std::size_t end = at + 1;
    while (byte >= 0x80 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return text.substr(at, end - at);
}

DealCodeParse Failure(DealCodeError error) {
    DealCodeParse parse;
    parse.error = error;
    return parse;
}

} // namespace

int DealCodeLength(int rank) {
    return 1 + IndexDigits(rank) + 1;
}

std::string DealCode(const Board& board) {
    const int rank = board.Rank();
    PermutationIndex index = IndexOfPermutation(board.Cells());
    std::vector<int> digits(static_cast<std::size_t>(IndexDigits(rank)));
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        *it = static_cast<int>(index.DivideBy(kBase));
    }
    std::string code(1, static_cast<char>('0' + rank));
    for (const int digit : digits) {
        code += kDigits[static_cast<std::size_t>(digit)];
    }
    code += kCheckSymbols[static_cast<std::size_t>(CheckValue(rank, digits))];
    return code;
}

DealCodeParse ParseDealCode(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (!Ignored(c)) {
            kept += c;
        }
    }
    if (kept.empty()) {
        return Failure(DealCodeError::Empty);
    }
    const int rank = kept[0] - '0';
    if (!IsSupportedRank(rank)) {
        DealCodeParse parse = Failure(DealCodeError::WrongRankDigit);
        parse.character = CharacterAt(kept, 0);
        return parse;
    }
    std::vector<int> digits;
    std::optional<int> check;
    for (std::size_t i = 1; i < kept.size(); ++i) {
        const bool last = i + 1 == kept.size();
        const std::optional<int> value = last ? ReadCheckSymbol(kept[i]) : ReadDigit(kept[i]);
        if (!value) {
            DealCodeParse parse = Failure(DealCodeError::BadCharacter);
            parse.character = CharacterAt(kept, i);
            return parse;
        }
        if (last) {
            check = value;
        } else {
            digits.push_back(*value);
        }
    }
    if (static_cast<int>(kept.size()) != DealCodeLength(rank)) {
        DealCodeParse parse = Failure(DealCodeError::WrongLength);
        parse.rank = rank;
        parse.length = static_cast<int>(kept.size());
        return parse;
    }
    if (check != CheckValue(rank, digits)) {
        return Failure(DealCodeError::BadCheck);
    }
    PermutationIndex index;
    for (const int digit : digits) {
        index.MultiplyAdd(kBase, static_cast<std::uint32_t>(digit));
    }
    std::optional<std::vector<int>> cells = PermutationAtIndex(index, rank * rank);
    if (!cells) {
        DealCodeParse parse = Failure(DealCodeError::IndexOutOfRange);
        parse.rank = rank;
        return parse;
    }
    std::optional<Board> board = Board::FromCells(rank, std::move(*cells));
    if (!board || !IsSolvable(*board)) {
        return Failure(DealCodeError::Unsolvable);
    }
    DealCodeParse parse;
    parse.board = std::move(board);
    parse.rank = rank;
    return parse;
}

bool IsWellFormedDealCode(std::string_view code, int rank) {
    // A table of the canonical characters' values: thousands of stored codes are checked at start.
    static constexpr std::array<std::int8_t, 256> kValues = [] {
        std::array<std::int8_t, 256> values{};
        values.fill(-1);
        for (std::size_t i = 0; i < kCheckSymbols.size(); ++i) {
            values[static_cast<unsigned char>(kCheckSymbols[i])] = static_cast<std::int8_t>(i);
        }
        return values;
    }();
    if (!IsSupportedRank(rank) || static_cast<int>(code.size()) != DealCodeLength(rank) ||
        code[0] != static_cast<char>('0' + rank)) {
        return false;
    }
    int remainder = rank;
    for (const char c : code.substr(1, code.size() - 2)) {
        const int digit = kValues[static_cast<unsigned char>(c)];
        if (digit < 0 || digit >= static_cast<int>(kBase)) {
            return false;
        }
        remainder = (remainder * static_cast<int>(kBase) + digit) % kCheckModulus;
    }
    return kValues[static_cast<unsigned char>(code.back())] == remainder;
}

std::string DealCodeErrorText(const DealCodeParse& parse) {
    const std::string size = std::to_string(parse.rank) + " × " + std::to_string(parse.rank);
    switch (parse.error) {
    case DealCodeError::None:
        return {};
    case DealCodeError::Empty:
        return "the deal code is empty";
    case DealCodeError::WrongRankDigit:
        return "a deal code begins with its board size, 3 to 6, not '" + parse.character + "'";
    case DealCodeError::BadCharacter:
        return "the deal code has a character no code has: '" + parse.character + "'";
    case DealCodeError::WrongLength:
        return "a " + size + " deal code has " + std::to_string(DealCodeLength(parse.rank)) +
               " characters, this one " + std::to_string(parse.length);
    case DealCodeError::BadCheck:
        return "the deal code's last character does not match the others: one of them is mistyped";
    case DealCodeError::IndexOutOfRange:
        return "the deal code names no position of a " + size + " board";
    case DealCodeError::Unsolvable:
        return "the deal code names a position that cannot be solved";
    }
    return {};
}

} // namespace Game
