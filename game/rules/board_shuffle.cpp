#include "game/rules/board_shuffle.h"

#include "game/rules/board_random.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace Game {

Board RandomWalk(int rank, int randCount, std::int32_t seed) {
    Board board = Board::Solved(rank);
    // The empty cell tries right, left, down, up, in the order the last step left them.
    std::array<Direction, 4> steps{kRight, kLeft, kDown, kUp};
    SubtractiveRandom random(seed);
    const int stepCount = std::max(randCount, 1);
    for (int n = 0; n < stepCount; ++n) {
        std::array<std::pair<std::int32_t, Direction>, 4> keyed;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            keyed[i] = {random.Next(-1, 1), steps[i]};
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i] = keyed[i].second;
        }
        for (const Direction step : steps) {
            if (board.MoveBlankTo(Step(board.Blank(), step))) {
                break;
            }
        }
    }
    return board;
}

void WalkBlankHome(Board& board) {
    const int last = board.Rank() - 1;
    while (board.Blank() != Cell{last, last}) {
        const Cell blank = board.Blank();
        board.MoveBlankTo(Step(blank, blank.col < last ? kRight : kDown));
    }
}

Board Shuffle(int rank, int randCount, std::int32_t seed) {
    Board board = RandomWalk(rank, randCount, seed);
    WalkBlankHome(board);
    return board;
}

bool CheckNeedReshuffle(const Board& board) {
    return board.CountTilesAtHome() > 2;
}

Board ShuffleForRank(int rank, int moveTimes, const std::function<std::int32_t()>& tickCount) {
    Board board = Shuffle(rank, moveTimes, tickCount());
    for (int shuffles = 1; rank == 3 && shuffles < kMaxRank3Shuffles && CheckNeedReshuffle(board);
         ++shuffles) {
        board = Shuffle(rank, moveTimes, tickCount());
    }
    return board;
}

std::int32_t MillisecondTickCount() {
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

} // namespace Game
