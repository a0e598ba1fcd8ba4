// The part of Battle that keeps a game left unfinished and offers it again.

#include "game/play/battle.h"
#include "game/state/game_manager.h"

#include <utility>

namespace Game {

void Battle::OfferSavedGame() {
    const GameManager* manager = Manager();
    const Progress* progress = manager != nullptr ? manager->GetProgress() : nullptr;
    if (progress == nullptr || !progress->games.contains(rank)) {
        return;
    }
    savedGame = progress->games.at(rank);
    ReportGameInPlay();
}

void Battle::ContinueSavedGame() {
    if (!savedGame || !shuffleData) {
        return;
    }
    shuffleData = savedGame->board;
    resumedGame = std::exchange(savedGame, std::nullopt);
}

void Battle::ResumeGame(const GameInProgress& game) {
    deal.reset();
    if (game.deal) {
        deal = Deal{.board = *game.deal, .kind = game.kind, .day = game.dealDay};
    }
    // Without its deal the moves cannot be played back: the log does not go on.
    puzzle = Puzzle(Position(), PuzzleSoFar{.moves = game.moves,
                                            .tilesMoved = game.tilesMoved,
                                            .hinted = game.hinted,
                                            .log = deal ? game.moveLog : MoveLog{}});
    gameTime = game.gameTime;
    ShowClock();
    ShowMoves();
    ReportGameInPlay();
}

void Battle::DropSavedGame() {
    if (!savedGame) {
        return;
    }
    savedGame.reset();
    ForgetKeptGame();
    ReportGameInPlay();
}

void Battle::Abandon() {
    abandoned = true;
    savedGame.reset();
    ForgetKeptGame();
    ReportGameInPlay();
}

GameManager::KeptGame Battle::GameToKeep() const {
    if (abandoned) {
        return std::nullopt;
    }
    // The board's own rank: the cover may have chosen another one for the next board already.
    const int builtRank = Position().Rank();
    if (const std::optional<GameInProgress>& kept = savedGame ? savedGame : resumedGame) {
        return std::pair{builtRank, *kept}; // offered, or taken up and not yet dealt: kept as it was
    }
    const bool begun = !shuffleData && (!firstClick || Moves() > 0 || gameTime > 0.0f);
    if (!begun || won) {
        return std::nullopt;
    }
    return std::pair{builtRank,
                     GameInProgress{.board = Position(),
                                    .gameTime = gameTime,
                                    .moves = Moves(),
                                    .hinted = puzzle.Hinted(),
                                    .deal = deal ? std::optional<Board>(deal->board) : std::nullopt,
                                    .kind = deal ? deal->kind : DealKind::Classic,
                                    .dealDay = deal ? deal->day : std::nullopt,
                                    .tilesMoved = puzzle.TilesMoved(),
                                    .moveLog = deal ? puzzle.Log() : MoveLog{}}};
}

void Battle::ForgetKeptGame() const {
    GameManager* manager = Manager();
    Progress* progress = manager != nullptr ? manager->GetProgress() : nullptr;
    if (progress != nullptr && progress->games.erase(rank) > 0) {
        manager->SaveProgress();
    }
}

void Battle::ReportGameInPlay() const {
    if (GameManager* manager = Manager()) {
        manager->SetGameInPlay(GameToKeep());
    }
}

void Battle::OnDestroy() {
    // At the end of the run the manager is gone already and has kept the game itself.
    if (GameManager* manager = GameManager::ExistingInstance().Lock()) {
        manager->KeepGameInProgress(GameToKeep());
        manager->SetGameInPlay(std::nullopt);
    }
}

} // namespace Game
