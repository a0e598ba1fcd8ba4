#include "game/rules/solve_averages.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Game {

namespace {

bool Consecutive(std::span<const TimedSolve> window) {
    return window.back().ordinal - window.front().ordinal == static_cast<int>(window.size()) - 1;
}

// Better of two averages: a time beats a DNF, which beats none.
Average Better(const Average& a, const Average& b) {
    if (a.kind != b.kind) {
        return static_cast<int>(a.kind) > static_cast<int>(b.kind) ? a : b;
    }
    return a.kind == Average::Kind::Time && b.milliseconds < a.milliseconds ? b : a;
}

} // namespace

Average AverageOf(std::span<const TimedSolve> window) {
    if (window.size() < 3) {
        return {};
    }
    constexpr double kHinted = std::numeric_limits<double>::infinity();
    std::vector<double> times;
    times.reserve(window.size());
    int hinted = 0;
    for (const TimedSolve& solve : window) {
        hinted += solve.hinted ? 1 : 0;
        times.push_back(solve.hinted ? kHinted : static_cast<double>(solve.milliseconds));
    }
    if (hinted >= 2) {
        return Average::Dnf();
    }
    std::sort(times.begin(), times.end());
    double sum = 0.0;
    for (std::size_t i = 1; i + 1 < times.size(); ++i) {
        sum += times[i];
    }
    return Average::Of(sum / static_cast<double>(times.size() - 2));
}

Average CurrentAverage(std::span<const TimedSolve> solves, std::size_t size) {
    if (solves.size() < size) {
        return {};
    }
    const std::span<const TimedSolve> newest = solves.last(size);
    return Consecutive(newest) ? AverageOf(newest) : Average{};
}

namespace {

struct BestWindow {
    Average average;
    std::size_t start = 0;
};

BestWindow FindBestWindow(std::span<const TimedSolve> solves, std::size_t size) {
    BestWindow best;
    for (std::size_t start = 0; start + size <= solves.size(); ++start) {
        const std::span<const TimedSolve> window = solves.subspan(start, size);
        if (!Consecutive(window)) {
            continue;
        }
        const Average average = AverageOf(window);
        if (Better(best.average, average) != best.average) {
            best = {.average = average, .start = start};
        }
    }
    return best;
}

} // namespace

Average BestAverage(std::span<const TimedSolve> solves, std::size_t size) {
    return FindBestWindow(solves, size).average;
}

std::optional<std::size_t> BestAverageStart(std::span<const TimedSolve> solves, std::size_t size) {
    const BestWindow best = FindBestWindow(solves, size);
    return best.average.kind == Average::Kind::Time ? std::optional<std::size_t>(best.start) : std::nullopt;
}

Averages AveragesOf(std::span<const TimedSolve> solves) {
    Averages averages;
    averages.solves = static_cast<int>(solves.size());
    averages.current5 = CurrentAverage(solves, 5);
    averages.best5 = BestAverage(solves, 5);
    averages.current12 = CurrentAverage(solves, 12);
    averages.best12 = BestAverage(solves, 12);
    double sum = 0.0;
    int unhinted = 0;
    for (const TimedSolve& solve : solves) {
        if (!solve.hinted) {
            sum += static_cast<double>(solve.milliseconds);
            ++unhinted;
        }
    }
    if (unhinted > 0) {
        averages.meanMilliseconds = sum / unhinted;
    }
    return averages;
}

} // namespace Game
