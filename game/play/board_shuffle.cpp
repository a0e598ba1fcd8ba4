/*
 * Makes start positions by moving the empty cell of a solved board through MoveBlankTo.
 * ShuffleForRank drives it: each attempt is a seeded walk plus the return to the corner, and only
 * then are tiles at home counted. Time enters through tickCount alone, so a given rank, step count
 * and seed repeat a position.
 */
#include "game/play/board_shuffle.h"

#include "game/play/board_random.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace Game {

namespace {

struct WalkStep {
    int row = 0;
    int col = 0;
};

} // namespace

Board RandomWalk(int rank, int randCount, std::int32_t seed) {
    Board board = Board::Solved(rank);
    std::array<WalkStep, 4> steps{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
    SubtractiveRandom random(seed);
    const int stepCount = std::max(randCount, 1);
    for (int n = 0; n < stepCount; ++n) {
        std::array<std::pair<std::int32_t, WalkStep>, 4> keyed;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The upper bound is exclusive. All four keys are drawn on every step, whichever
            // direction is taken, so the walk uses four numbers per step.
            keyed[i] = {random.Next(-1, 1), steps[i]};
        }
        // Ties are common with two keys: 0, -1, 0, -1 on right, left, down, up gives left, up,
        // right, down.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i] = keyed[i].second;
        }
        // A refused move changes nothing, so the next direction is tried; even a corner has two
        // legal ones.
        for (const WalkStep& step : steps) {
            if (board.MoveBlankTo({board.Blank().row + step.row, board.Blank().col + step.col})) {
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
        board.MoveBlankTo(blank.col < last ? Cell{blank.row, blank.col + 1} : Cell{blank.row + 1, blank.col});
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
    if (rank != 3) {
        return board;
    }
    // Counting starts at 1 because the first shuffle is already made above.
    for (int shuffles = 1; shuffles < kMaxRank3Shuffles && CheckNeedReshuffle(board); ++shuffles) {
        board = Shuffle(rank, moveTimes, tickCount());
    }
    return board;
}

std::int32_t MillisecondTickCount() {
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    // Going through unsigned keeps the low 32 bits, so the count turns negative after 2^31 ms; the
    // generator accepts negative seeds.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

} // namespace Game
