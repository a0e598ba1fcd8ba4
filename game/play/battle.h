#pragma once
// The board of the battle scene: it lays out the tiles of Battle::rank solved, keeps a shuffled
// position waiting until the play button applies it, then reads the touch screen itself each
// frame, slides runs of tiles towards the empty cell, runs the clock, and on the solved board
// stores the best time and opens the win form.
//
// The board's position lives in one Board, which decides every move: a touch becomes a cell, the
// board slides the run it names, and the tiles mirror it (their Row and Col follow the board's cells).
//
// The clock: inert (pauseUpdate) until ShuffleBoxes's caller clears pauseUpdate; it starts with the
// first touch on a tile, holds while a pop-up form is open, and stops for good on the winning move.
//
// A game left unfinished (the menu, quitting, the window closed) is kept in the progress; when its
// rank is played next, the board is built as always (solved, inert, a shuffle waiting) and the kept
// game is offered beside it: ContinueSavedGame puts its position in place of the waiting shuffle,
// and ShuffleBoxes then applies it with its moves, clock and hint, as it applies a new deal. A new
// deal drops the game offered. A won or restarted game is not kept.
//
// How a new game is dealt is the run's choice (deal_choice.h): the classic walk, a random-state
// deal, a code's position or the daily deal; it waits in shuffleData all the same. Every move is
// logged with its clock, so that a won game goes into the history with its deal and its moves,
// ready to be replayed.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_data.h"
#include "game/play/rank_config.h"
#include "game/rules/puzzle.h"
#include "game/state/deal_choice.h"
#include "game/state/game_manager.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace Game {

class Box;

// A won game's moves, whether its time or its moves are a new record of the rank, and whether a
// hint was shown in it (then it sets no record); for a daily deal, whether it set the daily record.
struct WinResult {
    int moves = 0;
    bool newBestTime = false;
    bool newFewestMoves = false;
    bool hinted = false;
    bool newDailyRecord = false;
};

class Battle : public engine::Component {
    ENGINE_COMPONENT(Battle, "Game.Battle", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<Battle>& t);

    // Shared by every board and kept across scene loads: the board size to build (written by the
    // cover screen), whether the board ignores touches and holds the clock, the play time in seconds.
    static inline int rank = 3;
    static inline bool pauseUpdate = false;
    static inline float gameTime = 0.0f;
    // The last won game, for the win form.
    static inline WinResult lastWin{};

    // Set in the battle scene.
    std::shared_ptr<engine::Template> boxPrefab;
    std::shared_ptr<engine::Template> winPrefab;
    // Entry rank - 3 serves that rank.
    std::array<RankConfig, 4> rcs{};
    engine::Ref<engine::Text> timer;
    // Shows the moves made.
    engine::Ref<engine::Text> movesText;
    std::string clickSoundName;
    // The board background, scaled to the rank.
    engine::Ref<engine::Transform> board;

    // Moves the tiles to the waiting position (a jump, no sliding). A new deal counts a game
    // started and drops the game offered; a game taken up (ContinueSavedGame) goes on with its
    // moves, its clock shown at its time and its hint, and is not counted again. Once per board: a
    // second call finds no position, logs a warning and changes nothing.
    void ShuffleBoxes();
    bool CheckRCValid(int row, int col) const { return Game::CheckRCValid(rank, row, col); }
    // Every tile on its home cell: the board's win test.
    bool IsCompelete() const { return puzzle.Position().IsComplete(); }
    // The waiting shuffled position has three or more tiles at home (false once applied).
    bool CheckNeedReshuffle() const;

    // A touch on a cell from outside the touch screen (an arrow key, a hint), handled as a tap on
    // its tile would be, but for a touch that moves nothing: that neither clicks nor starts the
    // clock. Ignored while the board is inert or a pop-up form is open. True when something slid.
    bool PlayCell(Cell cell);
    // Slides the tile next to the empty cell in `dir` into it, as PlayCell does.
    bool SlideTowards(Direction dir) { return PlayCell(Position().CellSlidingTowards(dir)); }
    // Take back the last touch, or make again the last one taken back: the run slides with the same
    // animation and counts as a move; the clock runs on. As PlayCell, ignored while the board does
    // not take moves. True when something slid.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return puzzle.CanUndo(); }
    bool CanRedo() const { return puzzle.CanRedo(); }
    // The board can take a move now: it is playable and no pop-up form holds it.
    bool TakesMoves() const;
    // A game is under way, which a restart would throw away: dealt, played (its clock started or a
    // move made) and not won.
    bool GameUnderWay() const { return !pauseUpdate && (!firstClick || Moves() > 0) && !IsCompelete(); }

    // A game of this rank left unfinished waits for the player's choice.
    bool OffersSavedGame() const { return savedGame.has_value(); }
    // The game offered, or null.
    const GameInProgress* OfferedGame() const { return savedGame ? &*savedGame : nullptr; }
    // Takes up the offered game: its position waits in place of the shuffle, for ShuffleBoxes.
    void ContinueSavedGame();
    // Forgets the offered game, here and in the progress.
    void DropSavedGame();
    // The game is given up (a restart): it is not kept when the board goes.
    void Abandon();

    // Marks the tile on `cell` as the one a hint says to touch next. From then on the game is
    // hinted: it still counts as won, but sets no best time or fewest moves. The mark goes with the
    // next slide.
    void MarkHint(Cell cell);
    bool Hinted() const { return puzzle.Hinted(); }

    // The position the tiles mirror.
    const Board& Position() const { return puzzle.Position(); }
    // How this game was dealt: the deal waiting for the start button, or the one in play; none for
    // a game taken up that an older version began (its deal is not known).
    const std::optional<Deal>& CurrentDeal() const { return deal; }
    // The moves made, with their clock, while the log is kept (every move since the deal).
    const MoveLog& Log() const { return puzzle.Log(); }
    // Touches that slid something in this game, undone and redone ones included.
    int Moves() const { return puzzle.Moves(); }
    const std::vector<engine::Ref<Box>>& Boxes() const { return boxes; }
    // The empty cell.
    Cell BlankPos() const { return blankPos; }
    bool HasShuffleData() const { return shuffleData.has_value(); }
    // The tile in a cell; null when the cell is empty or off the board.
    Box* BoxAt(Cell cell) const;
    // The world position of a cell's centre.
    engine::Vec3 CellPosition(Cell cell) const;

protected:
    // Before the first frame: the solved board, inert, with a shuffled position waiting.
    void Start() override;
    // Each frame: the pause guard, the clock, then the single touch.
    void Update() override;
    // The board goes: a game in progress is kept.
    void OnDestroy() override;

private:
    const RankConfig& Config() const { return rcs[static_cast<std::size_t>(rank - kMinRank)]; }

    void CreateBox(int row, int col, int num);
    // The shuffled position for a new game of this rank.
    Board Shuffle(int randCount) const;

    void DoTouchStart(engine::Vec3 pos);
    // The move is decided by the tile touched when the touch began, wherever it ends.
    void DoTouchEnd(engine::Vec3 pos);
    void DoTouchCancel();
    // The first touch of a game: the clock runs from the next frame.
    void StartClock();
    // The board takes the touch on a cell; the tiles of the run it slides follow, and a solved
    // board is won at once. True when something slid.
    bool TouchCell(Cell cell) { return Slide(puzzle.Touch(cell, MillisecondsOf(gameTime))); }
    // The tiles of a run the board slid follow it; then the win test.
    bool Slide(const MovingRun& run);
    // A slide made by the player through a key or a button: it clicks and starts the clock.
    bool PlaySlide(const MovingRun& run);
    // Puts every tile on its cell of the board, at once.
    void PlaceTiles();
    void ClearHintMark();
    void ShowMoves() const;
    void ShowClock() const;
    // The game of this rank kept in the progress, offered.
    void OfferSavedGame();
    // The game taken up puts its moves, clock and hint on the board just dealt from its position.
    void ResumeGame(const GameInProgress& game);
    // What to keep of this game if the board goes now: its rank and state, or none.
    GameManager::KeptGame GameToKeep() const;
    // Drops the kept game of this rank from the progress.
    void ForgetKeptGame() const;
    // Tells the game manager what GameToKeep says now.
    void ReportGameInPlay() const;
    // The game manager, when the game has one: the board makes none just to keep its progress, so
    // a board on its own (a benchmark's) writes nothing in the data folder.
    static GameManager* Manager() { return GameManager::ExistingInstance().Lock(); }
    void RecordWin() const;
    // Adds the won game to the history.
    void RecordSolve(GameManager& manager) const;
    engine::Routine ShowWin();
    // The won board's celebration (win_celebration.h), on the tiles and a last tile of its own.
    engine::Routine Celebrate();

    std::vector<engine::Ref<Box>> boxes;
    // Fills the empty corner of a won board; no tile of the game.
    engine::Ref<Box> lastTile;
    engine::Ref<Box> ctrlBox;
    Cell blankPos{};
    bool firstClick = true;
    std::optional<Board> shuffleData;
    std::optional<Deal> deal;
    // The one truth about the game: where the tiles are, the moves made and logged, the hint
    // shown; solved until the shuffle. The statics, blankPos and the tiles' cells follow it.
    Puzzle puzzle{Board::Solved(kMinRank)};
    std::optional<GameInProgress> savedGame;
    // The offered game taken up, until ShuffleBoxes applies it.
    std::optional<GameInProgress> resumedGame;
    bool abandoned = false;
    bool won = false;
};

} // namespace Game
