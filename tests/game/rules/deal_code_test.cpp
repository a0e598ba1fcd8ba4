#include "game/rules/deal_code.h"

#include "game/rules/deal_random.h"
#include "game/rules/permutation_index.h"
#include "game/rules/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

TEST(DealCode, EveryRandomDealOfEveryRankReadsBackAsItself) {
    DealRandom random(25);
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        SCOPED_TRACE(rank);
        for (int deal = 0; deal < 10'000; ++deal) {
            const Board board = RandomSolvablePosition(rank, random);
            const std::string code = DealCode(board);
            ASSERT_EQ(static_cast<int>(code.size()), DealCodeLength(rank)) << code;
            ASSERT_TRUE(IsWellFormedDealCode(code, rank)) << code;
            const DealCodeParse parse = ParseDealCode(code);
            ASSERT_EQ(parse.error, DealCodeError::None) << code << ": " << DealCodeErrorText(parse);
            ASSERT_EQ(parse.board, board) << code;
        }
    }
}

TEST(DealCode, HasTheFewestDigitsThatHoldEveryPositionOfItsRank) {
    const int lengths[] = {6, 11, 19, 30};
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        SCOPED_TRACE(rank);
        const int n = rank * rank;
        EXPECT_EQ(DealCodeLength(rank), lengths[rank - kMinRank]);
        // The last ordering (n-1 ... 1 0) has index n! - 1; one more is out of range.
        std::vector<int> last(static_cast<std::size_t>(n));
        std::iota(last.rbegin(), last.rend(), 0);
        PermutationIndex largest = IndexOfPermutation(last);
        EXPECT_EQ(PermutationAtIndex(largest, n), last);
        PermutationIndex beyond = largest;
        beyond.MultiplyAdd(1, 1);
        EXPECT_FALSE(PermutationAtIndex(beyond, n).has_value());
        // The index digits (the code less its rank digit and check) hold n! - 1, and one digit
        // fewer would not.
        PermutationIndex fewerDigitsHold(1);
        for (int digit = 0; digit < DealCodeLength(rank) - 3; ++digit) {
            fewerDigitsHold.MultiplyAdd(32, 0);
        }
        PermutationIndex digitsHold = fewerDigitsHold;
        digitsHold.MultiplyAdd(32, 0);
        EXPECT_LE(fewerDigitsHold, largest);
        EXPECT_GT(digitsHold, largest);
    }
}

TEST(DealCode, TheFormatIsFixed) {
    // Codes players have shared must name the same boards in every later version.
    EXPECT_EQ(DealCode(Board::Solved(3)), "31D4S8");
    EXPECT_EQ(DealCode(*Board::FromCells(3, {8, 7, 6, 5, 4, 3, 2, 1, 0})), "3B2BZ8");
}

TEST(DealCode, ReadingIgnoresCaseDashesAndSpacesAndTakesLookalikeLetters) {
    const Board board = *Board::FromCells(4, {5, 1, 2, 3, 9, 6, 7, 4, 13, 10, 11, 8, 0, 14, 15, 12});
    const std::string code = DealCode(board);
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    const std::string grouped = code.substr(0, 1) + "-" + code.substr(1, 5) + " - " + code.substr(6);
    std::string lookalikes = code;
    std::replace(lookalikes.begin() + 1, lookalikes.end(), '1', 'l');
    std::replace(lookalikes.begin() + 1, lookalikes.end(), '0', 'O');
    for (const std::string& text : {lower, grouped, " " + code + "\n", lookalikes}) {
        EXPECT_EQ(ParseDealCode(text).board, board) << text;
    }
}

Board UnsolvableBoard() {
    std::vector<int> cells = Board::Solved(3).Cells();
    std::swap(cells[0], cells[1]);
    return *Board::FromCells(3, cells);
}

TEST(DealCode, SaysWhyATextIsNoCode) {
    const std::string good = DealCode(Board::Solved(5));
    std::string badCheck = good;
    badCheck.back() = badCheck.back() == 'A' ? 'B' : 'A';
    struct Case {
        std::string text;
        DealCodeError error;
        std::string message;
    };
    const Case cases[] = {
        {"", DealCodeError::Empty, "the deal code is empty"},
        {" - -", DealCodeError::Empty, "the deal code is empty"},
        {"7" + good.substr(1), DealCodeError::WrongRankDigit,
         "a deal code begins with its board size, 3 to 6, not '7'"},
        {"x", DealCodeError::WrongRankDigit, "a deal code begins with its board size, 3 to 6, not 'x'"},
        {"3ABUDE", DealCodeError::BadCharacter, "the deal code has a character no code has: 'U'"},
        {"3AB×DE", DealCodeError::BadCharacter, "the deal code has a character no code has: '×'"},
        {"3AB\x1b"
         "DE",
         DealCodeError::BadCharacter, "the deal code has a character no code has: '\\x1B'"},
        {"3", DealCodeError::WrongLength, "a 3 × 3 deal code has 6 characters, this one 1"},
        {good + "0", DealCodeError::WrongLength, "a 5 × 5 deal code has 19 characters, this one 20"},
        {good.substr(0, 18), DealCodeError::WrongLength, "a 5 × 5 deal code has 19 characters, this one 18"},
        {badCheck, DealCodeError::BadCheck,
         "the deal code's last character does not match the others: one of them is mistyped"},
        {DealCode(UnsolvableBoard()), DealCodeError::Unsolvable,
         "the deal code names a position that cannot be solved"},
    };
    for (const Case& c : cases) {
        const DealCodeParse parse = ParseDealCode(c.text);
        EXPECT_EQ(parse.error, c.error) << c.text;
        EXPECT_FALSE(parse.board.has_value()) << c.text;
        if (!c.message.empty()) {
            EXPECT_EQ(DealCodeErrorText(parse), c.message) << c.text;
        }
    }
}

TEST(DealCode, ANumberBeyondEveryPositionIsOutOfRange) {
    // The largest four-digit number, 32^4 - 1, with the check character it needs.
    const char* checks = "0123456789ABCDEFGHJKMNPQRSTVWXYZ*~$=U";
    std::string code;
    for (const char* check = checks; *check != '\0' && code.empty(); ++check) {
        const std::string text = std::string("3ZZZZ") + *check;
        if (ParseDealCode(text).error != DealCodeError::BadCheck) {
            code = text;
        }
    }
    const DealCodeParse parse = ParseDealCode(code);
    EXPECT_EQ(parse.error, DealCodeError::IndexOutOfRange) << code;
    EXPECT_EQ(DealCodeErrorText(parse), "the deal code names no position of a 3 × 3 board");
}

// The check character catches every single mistyped digit and every swap of two neighbouring digits.
TEST(DealCode, EverySingleTypoAndNeighbourSwapIsCaught) {
    DealRandom random(7);
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        const std::string code = DealCode(RandomSolvablePosition(rank, random));
        for (std::size_t at = 1; at + 1 < code.size(); ++at) {
            for (const char typo : alphabet) {
                std::string text = code;
                text[at] = typo;
                if (text != code) {
                    ASSERT_FALSE(ParseDealCode(text).board.has_value()) << code << " as " << text;
                }
            }
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            if (at + 2 < code.size() && swapped != code) {
                ASSERT_FALSE(ParseDealCode(swapped).board.has_value()) << code << " as " << swapped;
            }
        }
    }
}

TEST(DealCode, WellFormedOnlyAsTheGameWritesThem) {
    const std::string code = DealCode(Board::Solved(4));
    EXPECT_TRUE(IsWellFormedDealCode(code, 4));
    EXPECT_FALSE(IsWellFormedDealCode(code, 3));
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    ASSERT_NE(lower, code);
    for (const std::string& text :
         {std::string(), code.substr(1), code + "0", lower, code.substr(0, 3) + "U" + code.substr(4)}) {
        EXPECT_FALSE(IsWellFormedDealCode(text, 4)) << text;
    }
}

} // namespace
} // namespace Game
