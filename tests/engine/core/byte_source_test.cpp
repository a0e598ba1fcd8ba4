#include "engine/core/byte_source.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 5> kBytes = {1, 2, 3, 4, 5};

TEST(ByteSource, ReadsStopAtTheEndAndAReadExactlyPastItTakesNothing) {
    struct Case {
        const char* what;
        std::size_t start;
        std::size_t asked;
        std::size_t read;   // by Read
        bool exactly;       // ReadExactly succeeds
        std::uint8_t first; // the first byte copied, when any
    };
    const Case cases[] = {
        {"within", 1, 3, 3, true, 2},
        {"up to the end", 2, 3, 3, true, 3},
        {"one past the end", 2, 4, 3, false, 3},
        {"from the end", 5, 1, 0, false, 0},
        {"nothing, from the start", 0, 0, 0, true, 0},
        {"nothing, at the end", 5, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out(c.asked, 0);
        ByteSource partial(kBytes);
        ASSERT_TRUE(partial.Seek(static_cast<std::int64_t>(c.start))) << c.what;
        EXPECT_EQ(partial.Read(out), c.read) << c.what;
        EXPECT_EQ(partial.Position(), c.start + c.read) << c.what;
        EXPECT_EQ(partial.Remaining(), kBytes.size() - c.start - c.read) << c.what;
        if (c.read > 0) {
            EXPECT_EQ(out.front(), c.first) << c.what;
        }

        ByteSource exact(kBytes);
        ASSERT_TRUE(exact.Seek(static_cast<std::int64_t>(c.start))) << c.what;
        std::fill(out.begin(), out.end(), 0);
        EXPECT_EQ(exact.ReadExactly(out), c.exactly) << c.what;
        EXPECT_EQ(exact.Position(), c.exactly ? c.start + c.asked : c.start) << c.what;
        if (!c.exactly) {
            EXPECT_EQ(std::count(out.begin(), out.end(), 0), static_cast<std::ptrdiff_t>(out.size()))
                << c.what << ": a refused read copied bytes";
        }
    }
}

TEST(ByteSource, SeeksOutOfRangeAreRefusedAndThePositionStays) {
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* what;
        std::int64_t offset;
        ByteSource::From from;
        bool accepted;
        std::size_t position; // after it, from position 2
    };
    const Case cases[] = {
        {"the start", 0, ByteSource::From::Start, true, 0},
        {"the end", 5, ByteSource::From::Start, true, 5},
        {"past the end", 6, ByteSource::From::Start, false, 2},
        {"before the start", -1, ByteSource::From::Start, false, 2},
        {"back to the start", -2, ByteSource::From::Current, true, 0},
        {"back before the start", -3, ByteSource::From::Current, false, 2},
        {"on to the end", 3, ByteSource::From::Current, true, 5},
        {"on past the end", 4, ByteSource::From::Current, false, 2},
        {"from the end to the start", -5, ByteSource::From::End, true, 0},
        {"from the end past it", 1, ByteSource::From::End, false, 2},
        {"the least offset", kLeast, ByteSource::From::End, false, 2},
        {"the greatest offset", kMost, ByteSource::From::Current, false, 2},
    };
    for (const Case& c : cases) {
        ByteSource source(kBytes);
        ASSERT_TRUE(source.Seek(2));
        EXPECT_EQ(source.Seek(c.offset, c.from), c.accepted) << c.what;
        EXPECT_EQ(source.Position(), c.position) << c.what;
    }
}

TEST(ByteSource, NoBytesAtAllReadNothingAndSeekOnlyToZero) {
    ByteSource empty;
    std::array<std::uint8_t, 2> out{};
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_EQ(empty.Read(out), 0u);
    EXPECT_FALSE(empty.ReadExactly(out));
    EXPECT_TRUE(empty.ReadExactly({}));
    EXPECT_TRUE(empty.Seek(0, ByteSource::From::End));
    EXPECT_FALSE(empty.Seek(1));
    EXPECT_FALSE(empty.Seek(-1, ByteSource::From::End));
    EXPECT_EQ(empty.Position(), 0u);
}

} // namespace
} // namespace engine
