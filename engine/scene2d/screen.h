#pragma once
// Facts about the screen the game draws on: its size in pixels and its density. The backend sets
// them (the render system follows the renderer's output size each frame); everything that
// depends on the screen reads them here. Main thread only.

#include <cstdint>

namespace engine {

class Screen {
public:
    Screen() = delete;

    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    static int width();
    static int height();
    // Sizes below one pixel are taken as one, so ratios stay finite.
    static void SetSize(int width, int height);
    // Grows by one each time SetSize changes the size.
    static std::uint64_t changeCount();

    // Dots per inch; 0 when unknown.
    static float dpi();
    static void SetDpi(float dpi);

    // The portrait design size, unknown density: a fresh start for tests.
    static void Reset();
};

} // namespace engine
