// The history as a player who has played a lot has it: 1,000 solves of every board size (the most
// the file keeps beside records), the newest 100 of each with their moves. The moves are as many
// touches as a practised, not fast, player makes: 40, 120, 250 and 450 for 3 x 3 to 6 x 6, one
// every 100 to 999 ms.

#include "game/rules/deal_code.h"
#include "game/rules/deal_random.h"
#include "game/state/history.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Game;

History FullHistory() {
    constexpr int kTouches[] = {40, 120, 250, 450};
    DealRandom random(4000);
    History history;
    for (int rank = kMinRank; rank <= kMaxRank; ++rank) {
        std::vector<Solve>& solves = history.ranks[rank];
        for (int n = 1; n <= static_cast<int>(kKeptSolves); ++n) {
            Solve solve{.ordinal = n,
                        .finishedAt = 1'700'000'000'000 + n * 90'000LL,
                        .milliseconds = 5'000 * rank + static_cast<std::int64_t>(random.Below(60'000)),
                        .moves = kTouches[rank - kMinRank],
                        .tilesMoved = kTouches[rank - kMinRank] * 3 / 2,
                        .dealCode = DealCode(RandomSolvablePosition(rank, random)),
                        .kind = DealKind::Classic,
                        .hinted = random.Below(20) == 0,
                        .record = random.Below(50) == 0,
                        .moveLog = {},
                        .otherMembers = {}};
            if (n + static_cast<int>(kLoggedSolves) > static_cast<int>(kKeptSolves) || solve.record) {
                MoveLog moves;
                std::int64_t time = 0;
                for (int touch = 0; touch < solve.moves; ++touch) {
                    time += 100 + static_cast<std::int64_t>(random.Below(900));
                    const auto cell = static_cast<int>(random.Below(static_cast<std::uint64_t>(rank * rank)));
                    moves.push_back({.cell = {cell / rank, cell % rank}, .milliseconds = time});
                }
                solve.moveLog = EncodeMoveLog(rank, moves);
            }
            solves.push_back(std::move(solve));
        }
    }
    return history;
}

void BM_ParseHistoryOfFourThousandSolves(benchmark::State& state) {
    const std::string text = SerializeHistory(FullHistory());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseHistory(text));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseHistoryOfFourThousandSolves)->Unit(benchmark::kMillisecond);

// The same text parsed into the JSON library's tree, as the other data files are read: the reason
// the history has a scanner of its own.
void BM_ParseHistoryTextIntoAJsonTree(benchmark::State& state) {
    const std::string text = SerializeHistory(FullHistory());
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}
BENCHMARK(BM_ParseHistoryTextIntoAJsonTree)->Unit(benchmark::kMillisecond);

// What the start pays: the file read and parsed.
void BM_LoadHistoryFileOfFourThousandSolves(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("slidepuzzle-history-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "history.json";
    std::ofstream(path, std::ios::binary) << SerializeHistory(FullHistory());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadHistory(path));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadHistoryFileOfFourThousandSolves)->Unit(benchmark::kMillisecond);

// What a win pays before the file is written: the solve added and the bounds kept, then the text.
void BM_AddSolveToAFullHistory(benchmark::State& state) {
    const History full = FullHistory();
    DealRandom random(1);
    for (auto _ : state) {
        state.PauseTiming();
        History history = full;
        state.ResumeTiming();
        FinishedGame game{.rank = 6,
                          .finishedAt = 1'800'000'000'000,
                          .milliseconds = 40'000 + static_cast<std::int64_t>(random.Below(20'000)),
                          .moves = 450,
                          .tilesMoved = 700,
                          .dealCode = DealCode(RandomSolvablePosition(6, random)),
                          .kind = DealKind::Classic,
                          .hinted = false,
                          .setRecord = false,
                          .moveLog = *DecodeMoveLog(6, history.ranks.at(6).back().moveLog)};
        AddSolve(history, game);
        benchmark::DoNotOptimize(SerializeHistory(history));
    }
}
BENCHMARK(BM_AddSolveToAFullHistory)->Unit(benchmark::kMillisecond);

} // namespace
