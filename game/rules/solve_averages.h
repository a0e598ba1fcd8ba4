#pragma once
// Averages as speed-solvers count them. The average of 5 (or 12) is the mean of a window of that
// many consecutive solves with its best and its worst solve left out. A solve won after a hint is
// not the player's own time: it counts as the worst of its window, and a window with two of them
// has no average (a DNF, shown as a dash). The current average is that of the newest window, the
// best one the fastest of every window. Windows are made of solves that followed one another: a
// gap in the numbering (older solves the history no longer keeps) is never bridged.

#include <cstdint>
#include <optional>
#include <span>

namespace Game {

struct TimedSolve {
    int ordinal = 0; // 1 for the first solve of a board size, then one more for each
    std::int64_t milliseconds = 0;
    bool hinted = false;
};

struct Average {
    enum class Kind {
        None, // fewer solves than the window
        Dnf,  // two solves of the window were hinted
        Time,
    };
    Kind kind = Kind::None;
    double milliseconds = 0.0;

    static Average Of(double milliseconds) { return {Kind::Time, milliseconds}; }
    static Average Dnf() { return {Kind::Dnf, 0.0}; }
    bool operator==(const Average&) const = default;
};

// The average of one window of at least three solves.
Average AverageOf(std::span<const TimedSolve> window);

struct Averages {
    Average current5;
    Average best5;
    Average current12;
    Average best12;
    std::optional<double> meanMilliseconds; // of every solve won without a hint
    int solves = 0;

    bool operator==(const Averages&) const = default;
};

// The averages of solves given oldest first, with ordinals rising.
Averages AveragesOf(std::span<const TimedSolve> solves);

// The current and best average of `size` alone.
Average CurrentAverage(std::span<const TimedSolve> solves, std::size_t size);
Average BestAverage(std::span<const TimedSolve> solves, std::size_t size);
// Where the window of the best average of `size` starts (the oldest such window); none without a
// window that has a time.
std::optional<std::size_t> BestAverageStart(std::span<const TimedSolve> solves, std::size_t size);

} // namespace Game
