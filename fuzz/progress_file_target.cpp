#include "engine/core/log.h"
#include "fuzz/require.h"
#include "game/rules/solver.h"
#include "game/state/progress.h"

#include <cmath>
#include <string_view>

namespace fuzz {
namespace {

void RequireReadsBack(const Game::Progress& progress, const std::string& when) {
    const std::string saved = Game::SerializeProgress(progress);
    const std::optional<Game::Progress> again = Game::ParseProgress(saved);
    Require(again.has_value(), when + ", the saved text does not read back: " + saved);
    Require(*again == progress, when + ", the saved text reads back as other progress: " + saved);
}

} // namespace

// What is read back is a progress the game can go on with, and what the game writes of it, as read
// and after one more game started and won of every rank, reads back the same.
void ProgressFile(Bytes bytes) {
    const engine::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::optional<Game::Progress> progress = Game::ParseProgress(text);
    if (!progress) {
        return;
    }
    for (const auto& [rank, stats] : progress->stats) {
        Require(Game::IsSupportedRank(rank), "statistics of a rank the game has not");
        Require(stats.won >= 0 && stats.won <= stats.started && stats.fewestMoves >= 0,
                "counts below zero, or more won than started");
        Require(std::isfinite(stats.wonSeconds) && stats.wonSeconds >= 0.0,
                "a time below zero or not a number");
    }
    for (const auto& [rank, game] : progress->games) {
        Require(game.board.Rank() == rank && Game::IsSolvable(game.board) && !game.board.IsComplete(),
                "a kept game no player could go on with");
        Require(std::isfinite(game.gameTime) && game.gameTime >= 0.0f && game.moves >= 0,
                "a kept game's clock or moves below zero or not a number");
    }
    RequireReadsBack(*progress, "as read");
    for (int rank = Game::kMinRank; rank <= Game::kMaxRank; ++rank) {
        const auto kept = progress->games.find(rank);
        const int moves = kept != progress->games.end() ? kept->second.moves : 1;
        Game::CountStart(*progress, rank);
        Game::CountWin(*progress, rank, 1.5f, moves);
    }
    RequireReadsBack(*progress, "after a game of every rank");
}

} // namespace fuzz
