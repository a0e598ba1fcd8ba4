#pragma once
// The entry of a test suite whose code builds scenes: the component types of the layers under test
// registered first, as the game's start-up registers them.

#include <gtest/gtest.h>

namespace testing_support {

inline int RunAllTests(int argc, char** argv, void (*registerTypes)()) {
    ::testing::InitGoogleTest(&argc, argv);
    registerTypes();
    return RUN_ALL_TESTS();
}

} // namespace testing_support
