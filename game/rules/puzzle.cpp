#include "game/rules/puzzle.h"

#include "game/rules/saturating_count.h"

namespace Game {

MovingRun Puzzle::Touch(Cell touched) {
    const Cell blank = board_.Blank();
    MovingRun run = board_.Touch(touched);
    if (run) {
        SaturatingIncrement(moves_);
        done_.push_back({.cell = touched, .blankBefore = blank});
        undone_.clear();
    }
    return run;
}

MovingRun Puzzle::Undo() {
    if (done_.empty()) {
        return {};
    }
    const Touched last = done_.back();
    done_.pop_back();
    undone_.push_back(last);
    SaturatingIncrement(moves_);
    return board_.Touch(last.blankBefore);
}

MovingRun Puzzle::Redo() {
    if (undone_.empty()) {
        return {};
    }
    const Touched next = undone_.back();
    undone_.pop_back();
    done_.push_back(next);
    SaturatingIncrement(moves_);
    return board_.Touch(next.cell);
}

} // namespace Game
