#include "engine/core/result.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

Result<std::unique_ptr<int>> Halve(int value) {
    if (value % 2 != 0) {
        return Fail(std::to_string(value) + " is odd");
    }
    return std::make_unique<int>(value / 2);
}

TEST(Result, HoldsTheValueOrTheReasonAndAFailureHasNoValueToRead) {
    Result<std::unique_ptr<int>> half = Halve(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(**half, 4);
    EXPECT_TRUE(half.Error().empty());
    const std::unique_ptr<int> taken = *std::move(half);
    EXPECT_EQ(*taken, 4);

    const Result<std::unique_ptr<int>> odd = Halve(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.Error(), "7 is odd");
    EXPECT_THROW(odd.Value(), std::logic_error);
    EXPECT_THROW(static_cast<void>(odd->get()), std::logic_error);
}

TEST(Result, OfNothingIsASuccessOrAReason) {
    const Result<void> done;
    EXPECT_TRUE(done);
    EXPECT_TRUE(done.Error().empty());
    const Result<void> failed = Fail("disk full");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "disk full");
}

} // namespace
} // namespace engine
