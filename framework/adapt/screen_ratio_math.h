#pragma once
// Classifies a screen into the height-to-width ratio classes that a canvas adaptation table is
// keyed by, and finds a class's match value in such a table.

#include <cstdint>
#include <optional>
#include <vector>

namespace TOOLS {

// Stored in scenes by number, which is why the numbers are not in ratio order.
enum class ScreenRatioType : std::int32_t {
    screen_16_9 = 0,
    screen_16_10 = 1,
    screen_4_3 = 2,
    screen_18_9 = 3,
};

// One row of a canvas adaptation table: the canvas scaler's width-or-height match for a class
// (0 fits the reference width, 1 the reference height).
struct ScreenAdaptConfig {
    ScreenRatioType tp = ScreenRatioType::screen_16_9;
    float match = 0.0f;
};

struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The class of height / width in single precision, with the bounds 2, 16/9 and 1.6 each
// belonging to the taller class. A screen with a side of 0 pixels or less has no ratio: nullopt.
std::optional<ScreenRatioType> ClassifyScreenRatio(PixelSize screen);

// The match of the first row for tp; later rows for the same class are never used.
std::optional<float> FindScreenMatch(const std::vector<ScreenAdaptConfig>& rows, ScreenRatioType tp);

} // namespace TOOLS
