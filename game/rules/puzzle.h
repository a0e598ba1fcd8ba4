#pragma once
// One game on a board: the position, the moves made, and undo and redo of touches. Every touch that
// slides something is one move; an undone touch slides its run back and counts as a move too, and
// a redone one slides it again. A new touch drops what redo could have brought back. The count stops
// at the largest int.

#include "game/rules/board.h"

#include <vector>

namespace Game {

class Puzzle {
public:
    explicit Puzzle(Board start, int moves = 0) : board_(std::move(start)), moves_(moves) {}

    const Board& Position() const { return board_; }
    int Moves() const { return moves_; }

    // The player's touch on a cell (Board::Touch); the run that slid, or an empty run.
    MovingRun Touch(Cell touched);

    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    // Slides the run of the last touch back; an empty run when there is nothing to undo.
    MovingRun Undo();
    // Slides again the run that the last undo took back; an empty run when there is none.
    MovingRun Redo();

private:
    // A touch that slid a run: touching `blankBefore` afterwards slides the same run back.
    struct Touched {
        Cell cell;
        Cell blankBefore;
    };

    Board board_;
    int moves_ = 0;
    std::vector<Touched> done_;
    std::vector<Touched> undone_;
};

} // namespace Game
