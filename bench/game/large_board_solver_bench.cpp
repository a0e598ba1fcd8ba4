// Hints on 5 x 5 and 6 x 6 boards: over 100 uniformly random solvable boards per rank (fixed seed),
// the mean moves of the large-board search against the mean lower bound (Manhattan distance plus
// linear conflicts), their ratio (and the placement solver's), the time per board (processor time of the
// thread, and on the clock), and the most memory a search held besides the 4 x 4 databases: counted by the
// search, and as the growth of the process's peak resident memory over the run. The databases are built
// first.

#include "bench/game/process_memory.h"
#include "bench/game/thread_seconds.h"
#include "game/rules/large_board_search.h"
#include "game/rules/solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Game::Board> RandomBoards(int rank, int count) {
    std::mt19937 random(2024);
    std::vector<Game::Board> boards;
    while (static_cast<int>(boards.size()) < count) {
        std::vector<int> cells(static_cast<std::size_t>(rank * rank));
        std::iota(cells.begin(), cells.end(), 0);
        std::shuffle(cells.begin(), cells.end(), random);
        const Game::Board board = *Game::Board::FromCells(rank, cells);
        if (Game::IsSolvable(board)) {
            boards.push_back(board);
        }
    }
    return boards;
}

// Tiles that must leave their line so that the others in it stand in order: the tiles less the
// longest increasing run of their home places.
int LineConflicts(const std::vector<int>& homes) {
    std::vector<int> longestEndingAt(homes.size(), 1);
    int longest = 0;
    for (std::size_t i = 0; i < homes.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (homes[j] < homes[i]) {
                longestEndingAt[i] = std::max(longestEndingAt[i], longestEndingAt[j] + 1);
            }
        }
        longest = std::max(longest, longestEndingAt[i]);
    }
    return static_cast<int>(homes.size()) - longest;
}

// Manhattan distance plus two moves per tile that must leave its home row or column to let the
// others pass: no solution has fewer moves.
int LowerBound(const Game::Board& board) {
    const int rank = board.Rank();
    int bound = 0;
    for (int line = 0; line < rank; ++line) {
        std::vector<int> inRow;
        std::vector<int> inColumn;
        for (int i = 0; i < rank; ++i) {
            const int across = board.At({line, i});
            if (across != 0) {
                bound += std::abs((across - 1) / rank - line) + std::abs((across - 1) % rank - i);
                if ((across - 1) / rank == line) {
                    inRow.push_back((across - 1) % rank);
                }
            }
            const int down = board.At({i, line});
            if (down != 0 && (down - 1) % rank == line) {
                inColumn.push_back((down - 1) / rank);
            }
        }
        bound += 2 * (LineConflicts(inRow) + LineConflicts(inColumn));
    }
    return bound;
}

// The single-tile moves the touches of a solution make, counted as the game does.
int MovesOfTouches(const Game::Board& board, const std::vector<Game::Direction>& steps) {
    Game::Board played = board;
    int moves = 0;
    for (const Game::Cell touch : Game::TouchesForSteps(board.Blank(), steps)) {
        moves += static_cast<int>(played.Touch(touch).cells.size());
    }
    return played.IsComplete() ? moves : -1;
}

double Percentile(std::vector<double> values, int percent) {
    std::sort(values.begin(), values.end());
    // Nearest rank: the value with `percent` per cent of them at or below it.
    const std::size_t rank = (values.size() * static_cast<std::size_t>(percent) + 99) / 100;
    return values[std::max<std::size_t>(rank, 1) - 1];
}

// Args: the rank, the row-and-column search's width (the game's is the default, 1000), and whether
// the 4 x 4 block gets the optimal search (1, as in the game) or shrinks too (0).
void BM_LargeBoardHundredRandomBoards(benchmark::State& state) {
    const int rank = static_cast<int>(state.range(0));
    Game::RowAndColumnSearch::Limits limits;
    limits.width = static_cast<std::size_t>(state.range(1));
    const std::vector<Game::Board> boards = RandomBoards(rank, 100);
    const Game::FourByFourHeuristic* patterns =
        state.range(2) != 0 ? &Game::FourByFourHeuristic::Shared() : nullptr;
    for (auto _ : state) {
        const bool peakReset = ResetPeakResident();
        const double residentBefore = StatusBytes("VmRSS:");
        std::vector<double> seconds;
        std::vector<double> wallSeconds;
        double moves = 0;
        double placementMoves = 0;
        double bound = 0;
        std::size_t peakBytes = 0;
        int fourByFourGaveUp = 0;
        for (const Game::Board& board : boards) {
            const Clock::time_point start = Clock::now();
            const double startCpu = ThreadSeconds();
            const Game::LargeBoardSolution solution = Game::SolveLargeBoard(board, patterns, {}, limits);
            seconds.push_back(ThreadSeconds() - startCpu);
            wallSeconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            const int played = MovesOfTouches(board, solution.moves);
            if (solution.outcome != Game::SearchOutcome::Solved || played < 0) {
                state.SkipWithError("a board was not solved");
                return;
            }
            moves += played;
            placementMoves += MovesOfTouches(board, *Game::SolveSteps(board));
            bound += LowerBound(board);
            peakBytes = std::max(peakBytes, solution.peakBytes);
            fourByFourGaveUp += solution.fourByFourGaveUp ? 1 : 0;
        }
        const double count = static_cast<double>(boards.size());
        state.counters["mean_moves"] = moves / count;
        state.counters["mean_lower_bound"] = bound / count;
        state.counters["ratio"] = moves / bound;
        state.counters["placement_ratio"] = placementMoves / bound;
        state.counters["p50_ms"] = Percentile(seconds, 50) * 1e3;
        state.counters["p99_ms"] = Percentile(seconds, 99) * 1e3;
        state.counters["max_ms"] = Percentile(seconds, 100) * 1e3;
        state.counters["wall_p50_ms"] = Percentile(wallSeconds, 50) * 1e3;
        state.counters["wall_p99_ms"] = Percentile(wallSeconds, 99) * 1e3;
        state.counters["wall_max_ms"] = Percentile(wallSeconds, 100) * 1e3;
        state.counters["four_by_four_past_budget"] = fourByFourGaveUp;
        state.counters["peak_search_MB"] = static_cast<double>(peakBytes) / 1e6;
        if (peakReset) {
            state.counters["peak_rss_growth_MB"] = (StatusBytes("VmHWM:") - residentBefore) / 1e6;
        }
    }
}
BENCHMARK(BM_LargeBoardHundredRandomBoards)
    ->ArgsProduct({{5, 6}, {1000, 300, 3000}, {1}})
    ->ArgsProduct({{5, 6}, {1000}, {0}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
