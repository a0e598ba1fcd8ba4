#include "game/play/replay_board.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_manager.h"
#include "game/play/box.h"
#include "game/play/cell_position.h"
#include "game/play/tiles.h"
#include "game/rules/clock_text.h"
#include "game/state/game_manager.h"

#include <algorithm>
#include <iterator>

namespace Game {

void ReplayBoard::Reflect(engine::TypeBuilder<ReplayBoard>& t) {
    t.Field("boxPrefab", &ReplayBoard::boxPrefab)
        .Field("rcs", &ReplayBoard::rcs)
        .Field("board", &ReplayBoard::board)
        .Field("timer", &ReplayBoard::timer)
        .Field("movesText", &ReplayBoard::movesText);
}

const Solve* ReplayBoard::SolveOf(const History& history, Choice choice) {
    const Solve* solve =
        choice.which == Which::Best ? BestSolve(history, choice.rank) : LastSolve(history, choice.rank);
    return solve != nullptr && ReplayOf(*solve, choice.rank) ? solve : nullptr;
}

engine::Vec3 ReplayBoard::CellPosition(Cell cell) const {
    return Game::CellPosition(transform().position(), rcs[static_cast<std::size_t>(rank_ - kMinRank)].sc,
                              rank_, cell);
}

void ReplayBoard::Start() {
    const GameManager* manager = GameManager::ExistingInstance().Lock();
    const History* history = manager != nullptr ? manager->GetHistory() : nullptr;
    const Solve* solve = history != nullptr && chosen_ ? SolveOf(*history, *chosen_) : nullptr;
    if (solve == nullptr) {
        engine::Log::Warning("ReplayBoard: no solve to play back; back to the cover");
        TOOLS::UIManager::GetInstance().LoadScene("CoverScene");
        return;
    }
    shown_ = chosen_;
    solve_ = *solve;
    rank_ = shown_->rank;
    replay_ = ReplayOf(*solve_, rank_);
    const float sc = rcs[static_cast<std::size_t>(rank_ - kMinRank)].sc;
    transform().SetLocalScale({sc, sc, sc});
    if (engine::Transform* background = board.Lock()) {
        const float boardScale = static_cast<float>(rank_) / 3.0f * sc;
        background->SetLocalScale({boardScale, boardScale, boardScale});
    }
    const auto at = [this](Cell cell) { return CellPosition(cell); };
    for (int i = 0; i < rank_ * rank_ - 1; ++i) {
        if (Box* box = MakeTile(boxPrefab.get(), transform(), rank_, {i / rank_, i % rank_}, i + 1, at)) {
            boxes_.emplace_back(box);
        }
    }
    PlaceTiles(boxes_, replay_->Position(), at);
    Show();
}

void ReplayBoard::Update() {
    if (!replay_) {
        return;
    }
    engine::World& world = engine::World::Get();
    const std::vector<MovingRun> runs = replay_->Advance(world.unmarkedDeltaTime());
    for (const MovingRun& run : runs) {
        SlideTiles(boxes_, run, transform().position());
    }
    Show();
    if (replay_->Paused() || replay_->Finished()) {
        return;
    }
    const auto clock = static_cast<float>(replay_->ClockSeconds());
    double gameSeconds = SecondsUntilClockChanges(clock);
    if (const std::optional<std::int64_t> next = replay_->NextMoveMilliseconds()) {
        gameSeconds =
            std::min(gameSeconds, static_cast<double>(*next - replay_->ClockMilliseconds()) / 1000.0);
    }
    world.RequestFrameIn(std::max(gameSeconds, 0.001) / replay_->Speed());
}

void ReplayBoard::Show() const {
    if (engine::Text* label = timer.Lock()) {
        label->text = ClockText(static_cast<float>(replay_->ClockSeconds()));
    }
    if (engine::Text* label = movesText.Lock()) {
        label->text = std::to_string(replay_->MovesMade());
    }
}

void ReplayBoard::PlayOrPause() {
    if (!replay_) {
        return;
    }
    if (replay_->Finished()) {
        replay_->Restart();
        PlaceTiles(boxes_, replay_->Position(), [this](Cell cell) { return CellPosition(cell); });
        replay_->Resume();
    } else if (replay_->Paused()) {
        replay_->Resume();
    } else {
        replay_->Pause();
    }
    Show();
}

void ReplayBoard::StepForward() {
    if (replay_) {
        SlideTiles(boxes_, replay_->Step(), transform().position());
        Show();
    }
}

void ReplayBoard::StepBack() {
    if (replay_) {
        SlideTiles(boxes_, replay_->StepBack(), transform().position());
        Show();
    }
}

void ReplayBoard::NextSpeed() {
    if (!replay_) {
        return;
    }
    const auto* speed = std::find(std::begin(Replay::kSpeeds), std::end(Replay::kSpeeds), replay_->Speed());
    const auto* next = speed + 1 < std::end(Replay::kSpeeds) ? speed + 1 : std::begin(Replay::kSpeeds);
    replay_->SetSpeed(*next);
}

} // namespace Game
