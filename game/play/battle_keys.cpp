#include "game/play/battle_keys.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/focus.h"
#include "game/play/battle.h"

#include <utility>

namespace Game {
namespace {

struct ArrowKey {
    engine::Key arrow;
    engine::Key letter;
    Direction dir;
};

constexpr ArrowKey kArrowKeys[] = {
    {engine::Key::Up, engine::Key::W, kUp},
    {engine::Key::Down, engine::Key::S, kDown},
    {engine::Key::Left, engine::Key::A, kLeft},
    {engine::Key::Right, engine::Key::D, kRight},
};

} // namespace

void BattleKeys::Reflect(engine::TypeBuilder<BattleKeys>& t) {
    t.Field("battle", &BattleKeys::battle).Field("pauseButton", &BattleKeys::pauseButton);
}

void BattleKeys::Awake() {
    focused_ = engine::Application::isFocused();
}

void BattleKeys::Update() {
    TakeArrowKeys();
    PauseWhenFocusGoes();
}

void BattleKeys::TakeArrowKeys() const {
    using engine::Input;
    Battle* board = battle.Lock();
    // Ctrl with a letter is a command (Ctrl+D, Ctrl+S), not a slide.
    if (board == nullptr || Input::ControlHeld()) {
        return;
    }
    for (const ArrowKey& key : kArrowKeys) {
        // An arrow that a focused control took (an open list) is not a slide.
        const bool arrow = Input::GetKeyDown(key.arrow) && !engine::Focus::TookKey(key.arrow);
        if (arrow || Input::GetKeyDown(key.letter)) {
            board->SlideTowards(key.dir);
        }
    }
}

void BattleKeys::PauseWhenFocusGoes() {
    const bool focused = engine::Application::isFocused();
    const bool lost = (focused_ && !focused) || std::exchange(wentAway_, false);
    focused_ = focused;
    const Battle* board = battle.Lock();
    if (lost && board != nullptr && board->TakesMoves()) {
        if (engine::Button* button = pauseButton.Lock()) {
            button->Click();
        }
    }
}

void BattleKeys::OnApplicationPause(bool paused) {
    wentAway_ = wentAway_ || paused;
}

} // namespace Game
