#pragma once
// Readable names of the scroll types for the names of parameterised tests.

#include "framework/scroll/scroll_window_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace TOOLS {

inline std::string ScrollTypeTestName(const testing::TestParamInfo<ScrollType>& info) {
    switch (info.param) {
    case ScrollType::down_up:
        return "down_up";
    case ScrollType::up_down:
        return "up_down";
    case ScrollType::left_right:
        return "left_right";
    case ScrollType::right_left:
        return "right_left";
    }
    return "type_" + std::to_string(static_cast<int>(info.param));
}

} // namespace TOOLS
