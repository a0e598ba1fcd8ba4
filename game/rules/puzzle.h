#pragma once
// One game on a board, all of it that the game keeps beyond the screens: the position, the moves
// made, undo and redo of touches, the tiles the moves slid, whether a hint was shown, and the log
// of the moves with their times for replays. Every touch that slides something is one move; an
// undone touch slides its run back and counts as a move too, and a redone one slides it again. A
// new touch drops what redo could have brought back. Counts stop at the largest int.

#include "game/rules/board.h"
#include "game/rules/move_log.h"

#include <cstdint>
#include <vector>

namespace Game {

// What a game taken up again had made before.
struct PuzzleSoFar {
    int moves = 0;
    int tilesMoved = 0;
    bool hinted = false;
    // Its moves with their times; it goes on only when it holds every move.
    MoveLog log = {};
};

class Puzzle {
public:
    explicit Puzzle(Board start) : board_(std::move(start)) {}
    Puzzle(Board position, PuzzleSoFar soFar);

    const Board& Position() const { return board_; }
    int Moves() const { return moves_; }
    int TilesMoved() const { return tilesMoved_; }

    // The player's touch on a cell (Board::Touch) on the game's clock; the run that slid, or an
    // empty run.
    MovingRun Touch(Cell touched, std::int64_t atMilliseconds);

    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    // Slides the run of the last touch back; an empty run when there is nothing to undo.
    MovingRun Undo(std::int64_t atMilliseconds);
    // Slides again the run that the last undo took back; an empty run when there is none.
    MovingRun Redo(std::int64_t atMilliseconds);

    // A hint was shown: the game sets no record. It stays so.
    bool Hinted() const { return hinted_; }
    void MarkHinted() { hinted_ = true; }

    // Every move since the deal with its time, while that is known: not for a game taken up
    // without its moves, nor beyond kMostLoggedMoves (then the log is empty).
    const MoveLog& Log() const { return log_; }
    bool LogComplete() const { return logComplete_; }

private:
    // A touch that slid a run: touching `blankBefore` afterwards slides the same run back.
    struct Touched {
        Cell cell;
        Cell blankBefore;
    };

    // Counts the run that slid and logs the move.
    MovingRun Moved(MovingRun run, std::int64_t atMilliseconds);

    Board board_;
    int moves_ = 0;
    int tilesMoved_ = 0;
    bool hinted_ = false;
    MoveLog log_;
    bool logComplete_ = true;
    std::vector<Touched> done_;
    std::vector<Touched> undone_;
};

} // namespace Game
