#include "app/autoplay.h"

#include "app/state_dump.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "game/play/battle.h"
#include "game/play/hint_service.h"

namespace app {
namespace {

constexpr double kSceneLimit = 30.0;
// How long a full-screen ad is looked at before its close button is tapped.
constexpr double kAdLookSeconds = 0.5;
constexpr const char* kOptionLabels[] = {"3 × 3", "4 × 4", "5 × 5", "6 × 6"};

// A solved board is won by the move after which it is solved again: a tile slides out of its home
// and back.
std::vector<Game::Cell> SlideOutAndBack(const Game::Board& board) {
    for (const Game::Direction dir : Game::kDirections) {
        const Game::Cell neighbour = board.CellSlidingTowards(dir);
        if (Game::CheckRCValid(board.Rank(), neighbour)) {
            return {neighbour, board.Blank()};
        }
    }
    return {};
}

} // namespace

AutoPlayer::AutoPlayer(int rank, int games, ScriptHooks hooks)
    : rank_(rank), games_(games), adCloseButton_(hooks.adCloseButton), script_({}, std::move(hooks)) {
    PlanCover();
}

void AutoPlayer::PlanCover() {
    // Rank 5 gives option 2 and the path "Canvas/RankDropdown/Dropdown List/Item 2: 5 × 5". The
    // rank must be 3 to 6, the range the command line enforces.
    const int option = rank_ - 3;
    script_.Append(WaitScene{"CoverScene", kSceneLimit});
    script_.Append(WaitSeconds{0.2});
    script_.Append(Click{"Canvas/RankDropdown"});
    // A click on a path that isn't there fails the script at once, so the opened list gets time to
    // appear.
    script_.Append(WaitSeconds{0.1});
    script_.Append(Click{"Canvas/RankDropdown/Dropdown List/Item " + std::to_string(option) + ": " +
                         kOptionLabels[option]});
    script_.Append(WaitSeconds{0.1});
    script_.Append(Click{"Canvas/PlayButton"});
    PlanBattle();
}

void AutoPlayer::PlanBattle() {
    script_.Append(WaitScene{"BattleScene", kSceneLimit});
    script_.Append(WaitSeconds{0.2});
    stage_ = Stage::Entering;
}

bool AutoPlayer::AskForSolution() {
    const Game::Battle* battle = FindBattle();
    if (battle == nullptr) {
        engine::Log::Error("autoplay: no board to play");
        return false;
    }
    answer_.reset();
    Game::HintService::GetInstance().Request(
        battle->Position(),
        [this](const Game::Board&, const std::optional<Game::Solution>& solution) { answer_ = solution; });
    return true;
}

// Taps every tile of the answer, in order, at its place on the screen.
bool AutoPlayer::PlanAnswer() {
    if (!*answer_) {
        engine::Log::Error("autoplay: the board cannot be solved");
        return false;
    }
    return PlanTouches((*answer_)->touches);
}

bool AutoPlayer::PlanTouches(const std::vector<Game::Cell>& touches) {
    Game::Battle* battle = FindBattle();
    const engine::Camera* camera = engine::Camera::main();
    if (battle == nullptr || camera == nullptr) {
        engine::Log::Error("autoplay: no board to play");
        return false;
    }
    const float height = static_cast<float>(engine::Screen::height());
    for (const Game::Cell& cell : touches) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(battle->CellPosition(cell));
        script_.Append(Tap{screen.x, height - screen.y});
        script_.Append(WaitSeconds{0.15}); // the slide ends before the next tap
    }
    return true;
}

bool AutoPlayer::CloseFullScreenAd() {
    // Screen pixels from the bottom-left, as the input queue takes them.
    const auto queue = [](engine::PointerPhase phase, engine::Vec2 topLeft) {
        engine::Input::QueuePointer(0, phase,
                                    {topLeft.x, static_cast<float>(engine::Screen::height()) - topLeft.y});
    };
    if (adPress_) {
        // The release comes whether or not the press closed the ad, so the finger is not left down.
        queue(engine::PointerPhase::Up, *adPress_);
        adPress_.reset();
        return true;
    }
    const std::optional<engine::Vec2> close = adCloseButton_ ? adCloseButton_() : std::nullopt;
    if (!close) {
        adSeenAt_ = -1.0;
        return false;
    }
    const double now = engine::Time::timeAsDouble();
    if (adSeenAt_ < 0.0) {
        adSeenAt_ = now;
    }
    if (now - adSeenAt_ >= kAdLookSeconds) {
        queue(engine::PointerPhase::Down, *close);
        adPress_ = close;
    }
    return true;
}

bool AutoPlayer::AfterFrame() {
    if (script_.failed()) {
        return true;
    }
    if (CloseFullScreenAd()) {
        return false;
    }
    script_.AfterFrame();
    if (script_.failed() || !script_.Idle()) {
        return script_.failed();
    }
    switch (stage_) {
    case Stage::Entering: {
        // Start deals a new game, also where a game left is offered beside it: confirmed, it drops
        // that game.
        const Game::Battle* battle = FindBattle();
        script_.Append(Click{"Canvas/StartButton"});
        if (battle != nullptr && battle->OffersSavedGame()) {
            script_.Append(WaitForm{"ConfirmForm", kSceneLimit});
            script_.Append(WaitSeconds{0.3});
            script_.Append(Click{"Canvas/ConfirmForm(Clone)/Panel/ConfirmButton"});
        }
        script_.Append(WaitSeconds{0.1});
        stage_ = Stage::Battle;
        break;
    }
    case Stage::Battle: {
        // The deal may be the solved board itself, which no touch list leads to.
        const Game::Battle* battle = FindBattle();
        if (battle != nullptr && battle->IsCompelete()) {
            if (!PlanTouches(SlideOutAndBack(battle->Position()))) {
                return true;
            }
            stage_ = Stage::Solving;
            break;
        }
        if (!AskForSolution()) {
            return true;
        }
        stage_ = Stage::Thinking;
        break;
    }
    case Stage::Thinking:
        if (!answer_) {
            break; // the answer comes in a later frame
        }
        if (!PlanAnswer()) {
            return true;
        }
        stage_ = Stage::Solving;
        break;
    case Stage::Solving:
        script_.Append(WaitForm{"WinForm", kSceneLimit});
        stage_ = Stage::Won;
        break;
    case Stage::Won:
        ++won_;
        if (won_ >= games_) {
            script_.Append(WaitSeconds{0.5}); // the win form's entry has played when the run ends
            stage_ = Stage::Done;
            break;
        }
        script_.Append(WaitSeconds{0.4});
        script_.Append(Click{"Canvas/WinForm(Clone)/Panel/NextButton"});
        // The same scene loads again, after an interstitial's delay when one is due.
        script_.Append(WaitSeconds{0.6});
        PlanBattle();
        break;
    case Stage::Done:
        return true;
    }
    return false;
}

} // namespace app
