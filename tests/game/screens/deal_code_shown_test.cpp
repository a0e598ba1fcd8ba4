#include "game/screens/deal_code_line.h"

#include "game/rules/deal_code.h"
#include "game/rules/deal_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace Game {
namespace {

// Short codes show as they are; long ones in lines of at most three groups of five, which typed
// back as shown (a space for each line break) deal the same board.
TEST(DealCodeShown, LongCodesBreakIntoGroupsThatReadBackAsTheSameCode) {
    DealRandom random(7);
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        const Board board = RandomSolvablePosition(rank, random);
        const std::string code = DealCode(board);
        const std::string shown = DealCodeShown(code);
        if (code.size() <= 20) {
            EXPECT_EQ(shown, code);
            continue;
        }
        std::istringstream lines(shown);
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), 17u) << line;
            ++count;
        }
        EXPECT_EQ(count, 2) << shown;
        std::string typed = shown;
        std::replace(typed.begin(), typed.end(), '\n', ' ');
        EXPECT_EQ(ParseDealCode(typed).board, board) << typed;
    }
}

} // namespace
} // namespace Game
