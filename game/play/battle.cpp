#include "game/play/battle.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/play/box.h"
#include "game/play/cell_position.h"
#include "game/play/tiles.h"
#include "game/rules/board_shuffle.h"
#include "game/rules/clock_record.h"
#include "game/rules/clock_text.h"
#include "game/rules/daily_deal.h"
#include "game/rules/deal_code.h"
#include "game/rules/saturating_count.h"
#include "game/state/game_define.h"
#include "game/state/game_manager.h"
#include "game/state/history.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Game {

void Battle::Reflect(engine::TypeBuilder<Battle>& t) {
    t.Field("boxPrefab", &Battle::boxPrefab);
    t.Field("winPrefab", &Battle::winPrefab);
    t.Field("rcs", &Battle::rcs);
    t.Field("timer", &Battle::timer);
    t.Field("movesText", &Battle::movesText);
    t.Field("clickSoundName", &Battle::clickSoundName);
    t.Field("board", &Battle::board);
    t.Method("ShuffleBoxes", &Battle::ShuffleBoxes);
}

engine::Vec3 Battle::CellPosition(Cell cell) const {
    return Game::CellPosition(transform().position(), Config().sc, rank, cell);
}

void Battle::Start() {
    if (!IsSupportedRank(rank)) {
        // rcs holds entries for ranks 3 to 6 only; any other board size has no settings.
        const int supported = std::clamp(rank, kMinRank, kMaxRank);
        engine::Log::Error("Battle: no board of rank " + std::to_string(rank) + ", building rank " +
                           std::to_string(supported));
        rank = supported;
    }
    gameTime = 0.0f;
    pauseUpdate = true;

    const float sc = Config().sc;
    transform().SetLocalScale({sc, sc, sc});
    if (board) {
        const float boardScale = static_cast<float>(rank) / 3.0f * sc;
        board->SetLocalScale({boardScale, boardScale, boardScale});
    }
    for (int i = 0; i < rank * rank - 1; ++i) {
        CreateBox(i / rank, i % rank, i + 1);
    }
    puzzle = Puzzle(Board::Solved(rank));
    blankPos = Position().Blank();
    const GameManager* manager = Manager();
    const Progress* progress = manager != nullptr ? manager->GetProgress() : nullptr;
    deal = DealChoice::Next(rank, progress != nullptr && progress->randomStateDeals,
                            [this] { return Shuffle(Config().moveTimes); });
    shuffleData = deal->board;
    ShowMoves();
    OfferSavedGame();
}

void Battle::CreateBox(int row, int col, int num) {
    if (Box* box = MakeTile(boxPrefab.get(), transform(), rank, {row, col}, num,
                            [this](Cell cell) { return CellPosition(cell); })) {
        boxes.emplace_back(box);
    }
}

Board Battle::Shuffle(int randCount) const {
    return ShuffleForRank(rank, randCount, MillisecondTickCount);
}

bool Battle::CheckNeedReshuffle() const {
    // The Game:: prefix is needed: without it the name would resolve to this member, which takes
    // no argument. Once the shuffle has been applied the answer is false.
    return shuffleData.has_value() && Game::CheckNeedReshuffle(*shuffleData);
}

void Battle::ShuffleBoxes() {
    if (!shuffleData) {
        engine::Log::Warning("Battle: the board is already shuffled");
        return;
    }
    puzzle = Puzzle(*shuffleData);
    shuffleData.reset();
    PlaceTiles();
    if (resumedGame) {
        ResumeGame(*std::exchange(resumedGame, std::nullopt));
        return;
    }
    DropSavedGame();
    if (deal) {
        DealChoice::Dealt(*deal);
    }
    GameManager* manager = Manager();
    if (Progress* progress = manager != nullptr ? manager->GetProgress() : nullptr) {
        CountStart(*progress, rank);
        manager->SaveProgress();
    }
}

void Battle::PlaceTiles() {
    ClearHintMark();
    blankPos = Position().Blank();
    Game::PlaceTiles(boxes, Position(), [this](Cell cell) { return CellPosition(cell); });
}

Box* Battle::BoxAt(Cell cell) const {
    return TileAt(boxes, cell);
}

void Battle::Update() {
    if (pauseUpdate || TOOLS::UIManager::GetInstance().HasPopForm()) {
        return;
    }
    if (!firstClick) {
        // The clock asks for the frame its text changes in, so a screen with only the clock
        // running is drawn ten times a second and sleeps between.
        engine::World& world = engine::World::Get();
        gameTime += world.unmarkedDeltaTime();
        ShowClock();
        world.RequestFrameIn(SecondsUntilClockChanges(gameTime));
        if (GameManager* manager = Manager()) {
            manager->SetGameInPlayTime(gameTime);
        }
    }
    if (engine::Input::touchCount() != 1) {
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vec3 position{touch.position.x, touch.position.y, 0.0f};
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        DoTouchStart(position);
        break;
    case engine::TouchPhase::Ended:
        DoTouchEnd(position);
        break;
    case engine::TouchPhase::Canceled:
        DoTouchCancel();
        break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
        break;
    }
}

void Battle::DoTouchStart(engine::Vec3 pos) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const engine::Vec3 world = camera->ScreenToWorldPoint(pos);
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(world.XY(), {0.0f, 0.0f}, 0.0f);
    if (!hit || hit.collider->gameObject().layer() != engine::Layers::NameToLayer(GameDefine::BOX_LAYER)) {
        return;
    }
    Box* box = hit.collider->gameObject().GetComponent<Box>();
    if (box == nullptr) {
        return;
    }
    ctrlBox = box;
    // Any tile starts the clock, movable or not; it first ticks in the next frame.
    StartClock();
}

void Battle::StartClock() {
    if (firstClick) {
        firstClick = false;
        ReportGameInPlay(); // begun now, so kept if left
    }
}

void Battle::DoTouchCancel() {
    ctrlBox.Reset();
}

void Battle::DoTouchEnd(engine::Vec3) {
    if (!ctrlBox) {
        return;
    }
    // Every touch that began on a tile clicks, whether anything moves or not.
    TOOLS::AudioManager::GetInstance().PlaySound(clickSoundName, true, false);
    TouchCell({ctrlBox->Row(), ctrlBox->Col()});
    ctrlBox.Reset();
}

bool Battle::TakesMoves() const {
    return !pauseUpdate && !TOOLS::UIManager::GetInstance().HasPopForm();
}

bool Battle::PlayCell(Cell cell) {
    return TakesMoves() && PlaySlide(puzzle.Touch(cell, MillisecondsOf(gameTime)));
}

bool Battle::Undo() {
    return TakesMoves() && PlaySlide(puzzle.Undo(MillisecondsOf(gameTime)));
}

bool Battle::Redo() {
    return TakesMoves() && PlaySlide(puzzle.Redo(MillisecondsOf(gameTime)));
}

bool Battle::PlaySlide(const MovingRun& run) {
    if (!Slide(run)) {
        return false;
    }
    StartClock();
    TOOLS::AudioManager::GetInstance().PlaySound(clickSoundName, true, false);
    return true;
}

bool Battle::Slide(const MovingRun& run) {
    if (!run) {
        return false;
    }
    ClearHintMark();
    blankPos = Position().Blank();
    SlideTiles(boxes, run, transform().position());
    ShowMoves();
    ReportGameInPlay();
    if (IsCompelete()) {
        won = true;
        pauseUpdate = true;
        RecordWin();
        StartRoutine(ShowWin());
        StartRoutine(Celebrate());
    }
    return true;
}

void Battle::ShowMoves() const {
    if (engine::Text* label = movesText.Lock()) {
        label->text = std::to_string(Moves());
    }
}

void Battle::ShowClock() const {
    if (engine::Text* label = timer.Lock()) {
        label->text = ClockText(gameTime);
    }
}

void Battle::MarkHint(Cell cell) {
    ClearHintMark();
    if (Box* box = BoxAt(cell)) {
        box->ShowHint(SelectMovingRun(rank, cell, Position().Blank()).dir);
        if (!puzzle.Hinted()) {
            puzzle.MarkHinted();
            ReportGameInPlay();
        }
    }
}

void Battle::ClearHintMark() {
    for (const engine::Ref<Box>& box : boxes) {
        if (box) {
            box->ShowHint(kNoDirection);
        }
    }
}

void Battle::RecordSolve(GameManager& manager) const {
    History* history = manager.GetHistory();
    if (history == nullptr) {
        return;
    }
    const bool logged = puzzle.LogComplete() && deal.has_value();
    AddSolve(*history, FinishedGame{.rank = rank,
                                    .finishedAt = UnixMillisecondsNow(),
                                    .milliseconds = MillisecondsOf(gameTime),
                                    .moves = Moves(),
                                    .tilesMoved = puzzle.TilesMoved(),
                                    .dealCode = deal ? DealCode(deal->board) : std::string(),
                                    .kind = deal ? deal->kind : DealKind::Classic,
                                    .hinted = puzzle.Hinted(),
                                    .setRecord = lastWin.newBestTime || lastWin.newFewestMoves,
                                    .moveLog = logged ? puzzle.Log() : MoveLog{}});
    manager.SaveHistory();
}

void Battle::RecordWin() const {
    GameManager& manager = GameManager::GetInstance();
    lastWin = {.moves = Moves()};
    const bool hinted = puzzle.Hinted();
    lastWin.hinted = hinted;
    const std::optional<float> record =
        hinted ? std::nullopt : RecordAfterWin(manager.GetRecord(rank), gameTime);
    if (record) {
        manager.SetRecord(rank, *record);
        manager.Save();
        lastWin.newBestTime = true;
    }
    if (Progress* progress = manager.GetProgress()) {
        lastWin.newFewestMoves = CountWin(*progress, rank, gameTime, Moves(), !hinted);
        if (deal && deal->kind == DealKind::Daily && deal->day) {
            lastWin.newDailyRecord =
                CountDailyWin(*progress, rank, *deal->day, MillisecondsOf(gameTime), hinted);
        }
        manager.SaveProgress();
    }
    RecordSolve(manager);
    manager.SetGameInPlay(std::nullopt);
}

engine::Routine Battle::ShowWin() {
    // Leaves the solved board in view for half a second before the form covers it.
    co_await engine::Seconds{0.5f};
    if (!winPrefab) {
        engine::Log::Error("Battle: no win form template");
        co_return;
    }
    TOOLS::UIManager::GetInstance().PopForm(*winPrefab);
}

} // namespace Game
