#pragma once
// Plays whole games through the real input path, as a player would: picks the rank in the cover
// screen's dropdown, presses play and start (a new game, also where a game left is offered), asks the
// hint service for the best solution (fewest touches on 3 x 3, fewest moves on 4 x 4, near the fewest
// on larger boards) and waits for it without holding the frames, taps the tiles along it
// until the board is solved, and goes on with "next" on the win form until the games are played. A
// deal that comes out solved is won with a tile slid out and back. A full-screen ad that comes up
// on the way is closed with its close button after a short look, as a player would.

#include "app/script_player.h"
#include "game/rules/solution.h"

#include <optional>
#include <vector>

namespace app {

class AutoPlayer {
public:
    AutoPlayer(int rank, int games, ScriptHooks hooks);

    // Runs after every frame; true once every game is won (or the run failed).
    bool AfterFrame();
    bool failed() const { return script_.failed(); }
    int gamesWon() const { return won_; }

private:
    enum class Stage { Entering, Battle, Thinking, Solving, Won, Done };
    void PlanCover();
    void PlanBattle();
    bool AskForSolution();
    bool PlanAnswer();
    bool PlanTouches(const std::vector<Game::Cell>& touches);
    // True while a full-screen ad is up: it is being looked at or its close button tapped.
    bool CloseFullScreenAd();

    int rank_;
    int games_;
    int won_ = 0;
    Stage stage_ = Stage::Entering;
    std::function<std::optional<engine::Vec2>()> adCloseButton_;
    double adSeenAt_ = -1.0; // game time the ad came up
    // Where the close button was pressed, until the press is released.
    std::optional<engine::Vec2> adPress_;
    // The hint service's answer for the board, once it has come.
    std::optional<std::optional<Game::Solution>> answer_;
    ScriptPlayer script_;
};

} // namespace app
