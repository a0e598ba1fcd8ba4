#pragma once
// The battle scene's heads-up display: the best time, the start button (which deals a new game and
// makes the board playable), the restart button, and the undo and redo buttons, each usable only
// while it has something to do. While the board offers a game left unfinished, the continue button
// stands beside the start button with the kept game's time and moves; it plays that game on
// through the same path as a new deal.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

#include <optional>
#include <utility>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Game {

class Battle;
struct GameInProgress;

class BattleForm : public engine::Component {
    ENGINE_COMPONENT(BattleForm, "Game.BattleForm", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<BattleForm>& t);

    engine::Ref<engine::Text> record;
    engine::Ref<engine::GameObject> restartBtn;
    engine::Ref<engine::GameObject> startBtn;
    engine::Ref<Battle> battle;
    engine::Ref<engine::Button> undoBtn;
    engine::Ref<engine::Button> redoBtn;
    engine::Ref<engine::GameObject> continueBtn;
    // The kept game's time and moves, on the continue button.
    engine::Ref<engine::Text> continueDetail;

    // Deals the position waiting (a new shuffle, which drops the game offered, or the game Continue
    // took up) and makes the board playable.
    void Play();
    void Restart();
    void Undo();
    void Redo();
    // Plays on from the offered game: its position is dealt as Play deals a new one.
    void Continue();

protected:
    void Start() override;
    // Each frame: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; the undo, redo and continue buttons
    // follow what the board can do.
    void Update() override;

private:
    void TakeUndoKeys();
    void UpdateBestTime(int rank);
    // Shows the continue button for the kept game, or hides it (null).
    void ShowOffer(const GameInProgress* kept);
    // Beside the continue button the start button takes its size, mirrored about the middle; on its
    // own, its place in the scene.
    void PlaceStartButton(bool besideContinue);

    bool offerShown_ = false;
    // The start button's place across and size in the scene.
    std::optional<std::pair<float, engine::Vec2>> startPlace_;
};

} // namespace Game
