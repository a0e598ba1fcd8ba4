#include "game/rules/board_random.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Game {
namespace {

// Reference sequences of the subtractive generator for known seeds.
struct SequenceCase {
    std::int32_t seed;
    std::vector<std::int32_t> next; // five Next() values
    std::vector<std::int32_t> keys; // then twelve Next(-1, 1) values
};

TEST(SubtractiveRandom, MatchesTheReferenceSequenceForASeed) {
    const SequenceCase cases[] = {
        {0,
         {1559595546, 1755192844, 1649316166, 1198642031, 442452829},
         {0, 0, -1, 0, -1, -1, -1, 0, -1, 0, -1, 0}},
        {1,
         {534011718, 237820880, 1002897798, 1657007234, 1412011072},
         {-1, -1, 0, -1, 0, -1, -1, -1, 0, 0, 0, -1}},
        {42,
         {1434747710, 302596119, 269548474, 1122627734, 361709742},
         {-1, 0, 0, -1, 0, -1, -1, 0, -1, -1, -1, 0}},
        {-5,
         {726643700, 610783965, 564707973, 1342984399, 995276750},
         {0, -1, 0, 0, -1, 0, -1, -1, -1, -1, -1, 0}},
        {std::numeric_limits<std::int32_t>::min(),
         {1559595546, 1755192844, 1649316172, 1198642031, 442452829},
         {0, 0, -1, 0, -1, -1, -1, 0, -1, 0, -1, 0}},
        {std::numeric_limits<std::int32_t>::max(),
         {1559595546, 1755192844, 1649316172, 1198642031, 442452829},
         {0, 0, -1, 0, -1, -1, -1, 0, -1, 0, -1, 0}},
        {123456789,
         {1091672793, 381850644, 1335622286, 865414785, 1968738143},
         {0, -1, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.seed);
        SubtractiveRandom random(c.seed);
        std::vector<std::int32_t> next;
        for (std::size_t i = 0; i < c.next.size(); ++i) {
            next.push_back(random.Next());
        }
        std::vector<std::int32_t> keys;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            keys.push_back(random.Next(-1, 1));
        }
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(SubtractiveRandom, RangesMatchTheReferenceIncludingTheFullRange) {
    SubtractiveRandom random(77);
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(random.Next(kMin, kMax), -2046535731);
    EXPECT_EQ(random.Next(-5, 5), 0);
    EXPECT_EQ(random.Next(3, 3), 3); // an empty range still draws a sample
    EXPECT_DOUBLE_EQ(random.NextDouble(), 0.97043511596062926);
    EXPECT_EQ(random.Next(kMin, kMax), -1823247783);
    EXPECT_EQ(random.Next(0, kMax), 154354446);
}

} // namespace
} // namespace Game
