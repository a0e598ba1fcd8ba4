#pragma once
// Plays back a stored game: the deal, then each move at its time, under the same rules as play (a
// Puzzle takes the touches). A replay exists only for moves that, from the deal, each slide
// something, come in time order and leave the board solved at the stored time, so every replay ends
// on the solved board with the clock at the game's time. It changes nothing but itself: no record,
// no statistics, no saving.
//
// The clock runs at 1x, 2x or 4x the real time given to Advance, and stands while paused; Step
// makes the next move at once, with the clock at its time, and pauses; StepBack takes one back.

#include "game/rules/move_log.h"
#include "game/rules/puzzle.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Game {

class Replay {
public:
    static constexpr int kSpeeds[] = {1, 2, 4};

    // None when the moves do not make a replay of the game (see above).
    static std::optional<Replay> Of(const Board& deal, MoveLog moves, std::int64_t solveMilliseconds);

    const Board& Position() const { return puzzle_.Position(); }
    // The clock as it ran in the game.
    double ClockSeconds() const { return static_cast<double>(clockMilliseconds_) / 1000.0; }
    std::int64_t ClockMilliseconds() const { return clockMilliseconds_; }
    // The moves made so far and in all (the game's count of moves).
    int MovesMade() const { return static_cast<int>(next_); }
    int MoveCount() const { return static_cast<int>(moves_.size()); }
    bool Finished() const { return next_ == moves_.size(); }

    int Speed() const { return speed_; }
    // 1, 2 or 4; any other value is ignored.
    void SetSpeed(int speed);
    bool Paused() const { return paused_; }
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }

    // Lets `realSeconds` pass at the replay's speed (nothing while paused or finished): the moves
    // whose time has come are made, in order. Gives the runs that slid, for the tiles to follow.
    std::vector<MovingRun> Advance(double realSeconds);
    // Makes the next move now, sets the clock to its time and pauses. An empty run when finished.
    MovingRun Step();
    // Takes the last move made back (the run slides back), sets the clock to the time of the move
    // before it (0 at the deal) and pauses. An empty run at the deal.
    MovingRun StepBack();
    // The clock's time of the next move; none when finished.
    std::optional<std::int64_t> NextMoveMilliseconds() const;
    // Back to the deal, the clock at 0, paused as it was.
    void Restart();

private:
    Replay(Board deal, MoveLog moves, std::int64_t solveMilliseconds);
    MovingRun MakeNextMove();

    Board deal_;
    MoveLog moves_;
    std::int64_t solveMilliseconds_ = 0;
    Puzzle puzzle_;
    std::size_t next_ = 0;
    std::int64_t clockMilliseconds_ = 0;
    // The part of a millisecond Advance has not yet put on the clock.
    double pendingMilliseconds_ = 0.0;
    int speed_ = 1;
    bool paused_ = false;
};

} // namespace Game
