#include "game/rules/puzzle.h"

#include "game/rules/saturating_count.h"

namespace Game {

Puzzle::Puzzle(Board position, PuzzleSoFar soFar)
    : board_(std::move(position)), moves_(soFar.moves), tilesMoved_(soFar.tilesMoved), hinted_(soFar.hinted),
      logComplete_(soFar.log.size() == static_cast<std::size_t>(soFar.moves)) {
    if (logComplete_) {
        log_ = std::move(soFar.log);
    }
}

MovingRun Puzzle::Touch(Cell touched, std::int64_t atMilliseconds) {
    const Cell blank = board_.Blank();
    MovingRun run = board_.Touch(touched);
    if (run) {
        done_.push_back({.cell = touched, .blankBefore = blank});
        undone_.clear();
    }
    return Moved(std::move(run), atMilliseconds);
}

MovingRun Puzzle::Undo(std::int64_t atMilliseconds) {
    if (done_.empty()) {
        return {};
    }
    const Touched last = done_.back();
    done_.pop_back();
    undone_.push_back(last);
    return Moved(board_.Touch(last.blankBefore), atMilliseconds);
}

MovingRun Puzzle::Redo(std::int64_t atMilliseconds) {
    if (undone_.empty()) {
        return {};
    }
    const Touched next = undone_.back();
    undone_.pop_back();
    done_.push_back(next);
    return Moved(board_.Touch(next.cell), atMilliseconds);
}

MovingRun Puzzle::Moved(MovingRun run, std::int64_t atMilliseconds) {
    if (!run) {
        return run;
    }
    SaturatingIncrement(moves_);
    for (std::size_t i = 0; i < run.cells.size(); ++i) {
        SaturatingIncrement(tilesMoved_);
    }
    if (!logComplete_) {
        return run;
    }
    if (log_.size() >= kMostLoggedMoves) {
        // The history keeps no moves of so long a game; nor does the game.
        log_.clear();
        logComplete_ = false;
        return run;
    }
    // After a touch the empty cell stands where the touched tile was: touching it again from the
    // same position makes the same move.
    log_.push_back({.cell = board_.Blank(), .milliseconds = atMilliseconds});
    return run;
}

} // namespace Game
