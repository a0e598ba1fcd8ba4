#include "game/play/win_celebration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game {
namespace {

// The last slide takes at most 0.13 s (one cell of the largest tiles at the tiles' speed).
constexpr float kLastTileFrom = 0.12f;
constexpr float kLastTileFor = 0.18f;
// The wave leaves the top-left cell at kWaveFrom and reaches the bottom-right one kWaveSpread later;
// each cell bounces for kBounceFor, kBounceHeight above its size at the top.
constexpr float kWaveFrom = 0.14f;
constexpr float kWaveSpread = 0.18f;
constexpr float kBounceFor = 0.14f;
constexpr float kBounceHeight = 0.08f;
static_assert(kWaveFrom + kWaveSpread + kBounceFor <= kCelebrationSeconds);
static_assert(kLastTileFrom + kLastTileFor <= kWaveFrom + kWaveSpread);

float Progress(float seconds, float from, float length) {
    return std::clamp((seconds - from) / length, 0.0f, 1.0f);
}

} // namespace

float TileScaleInCelebration(float seconds, Cell cell, int rank) {
    const int farthest = std::max(2 * (rank - 1), 1);
    const float reached =
        kWaveFrom + kWaveSpread * static_cast<float>(cell.row + cell.col) / static_cast<float>(farthest);
    const float u = Progress(seconds, reached, kBounceFor);
    return 1.0f + kBounceHeight * std::sin(std::numbers::pi_v<float> * u);
}

float LastTileScaleInCelebration(float seconds, int rank) {
    if (seconds < kLastTileFrom) {
        return 0.0f;
    }
    // An ease-out with a slight overshoot: it lands rather than stops.
    const float u = Progress(seconds, kLastTileFrom, kLastTileFor) - 1.0f;
    constexpr float kOvershoot = 1.7f;
    const float grown = 1.0f + u * u * ((kOvershoot + 1.0f) * u + kOvershoot);
    return grown * TileScaleInCelebration(seconds, {rank - 1, rank - 1}, rank);
}

} // namespace Game
