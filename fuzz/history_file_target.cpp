#include "engine/core/log.h"
#include "fuzz/require.h"
#include "game/rules/deal_code.h"
#include "game/rules/move_log.h"
#include "game/state/history.h"
#include "game/state/json_scanner.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace fuzz {
namespace {

void RequireReadsBack(const Game::History& history, const std::string& when) {
    const std::string saved = Game::SerializeHistory(history);
    const std::optional<Game::History> again = Game::ParseHistory(saved);
    Require(again.has_value(), when + ", the saved text does not read back: " + saved.substr(0, 300));
    Require(*again == history,
            when + ", the saved text reads back as another history: " + saved.substr(0, 300));
}

} // namespace

// The scanner under the history takes exactly the texts the JSON library takes (but for a NUL
// byte, where that library stops reading); a history read
// back holds only solves the game can show, and what the game writes of it, as read and after one
// more solve of every size, reads back the same.
void HistoryFile(Bytes bytes) {
    const engine::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Game::JsonScanner scanner(text);
    const bool taken = scanner.SkipValue() && scanner.AtEnd();
    // The library stops reading at a NUL byte, which is no JSON anywhere; the scanner refuses it.
    if (text.find('\0') != std::string_view::npos) {
        Require(!taken, "a text with a NUL byte taken for JSON");
    } else {
        Require(taken == nlohmann::json::accept(text),
                "the scanner and the JSON library disagree on whether this is JSON");
    }
    std::optional<Game::History> history = Game::ParseHistory(text);
    if (!history) {
        return;
    }
    for (const auto& [rank, solves] : history->ranks) {
        Require(Game::IsSupportedRank(rank), "solves of a size the game has not");
        for (std::size_t i = 0; i < solves.size(); ++i) {
            const Game::Solve& solve = solves[i];
            Require(solve.ordinal >= 1 && (i == 0 || solves[i - 1].ordinal < solve.ordinal),
                    "solve numbers that do not rise");
            Require(solve.milliseconds >= 0 && solve.moves >= 0 && solve.tilesMoved >= 0 &&
                        solve.finishedAt >= 0,
                    "figures below zero");
            Require(solve.dealCode.empty() || Game::IsWellFormedDealCode(solve.dealCode, rank),
                    "a deal code of another form");
            Require(Game::IsWellFormedMoveLog(rank, solve.moveLog), "moves of another form");
        }
    }
    RequireReadsBack(*history, "as read");
    for (int rank = Game::kMinRank; rank <= Game::kMaxRank; ++rank) {
        const int newest = Game::NewestOrdinal(*history, rank);
        Game::AddSolve(*history, {.rank = rank,
                                  .finishedAt = 1,
                                  .milliseconds = 1500,
                                  .moves = 1,
                                  .tilesMoved = 1,
                                  .dealCode = Game::DealCode(Game::Board::Solved(rank)),
                                  .kind = Game::DealKind::Daily,
                                  .hinted = false,
                                  .setRecord = true,
                                  .moveLog = {{{rank - 1, rank - 1}, 1500}}});
        const bool full = newest >= Game::kMostOrdinal;
        Require(Game::NewestOrdinal(*history, rank) == (full ? newest : newest + 1),
                "a solve numbered wrong");
        Require(full || Game::SolvesOf(*history, rank).back().record, "a record not marked as one");
    }
    RequireReadsBack(*history, "after a solve of every size");
    Game::HistoryCsv(*history);
}

} // namespace fuzz
