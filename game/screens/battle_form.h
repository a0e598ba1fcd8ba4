#pragma once
// The battle scene's heads-up display: the best time, the start button (which deals a new game and
// makes the board playable), the restart button, and the undo and redo buttons, each usable only
// while it has something to do. While the board offers a game left unfinished, the continue button
// stands beside the start button with the kept game's time and moves; it plays that game on
// through the same path as a new deal. Restart on a game under way, and Start where it would drop the
// game left, ask first in a confirmation form.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
class Button;
class Template;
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
    // This session's average of 5, under the best time (stats_text.h).
    engine::Ref<engine::Text> sessionAverage;
    engine::Ref<engine::GameObject> restartBtn;
    engine::Ref<engine::GameObject> startBtn;
    engine::Ref<Battle> battle;
    engine::Ref<engine::Button> undoBtn;
    engine::Ref<engine::Button> redoBtn;
    engine::Ref<engine::GameObject> continueBtn;
    // The kept game's time and moves, on the continue button.
    engine::Ref<engine::Text> continueDetail;
    // The confirmation form.
    std::shared_ptr<engine::Template> confirmPrefab;

    // Bound to the start button: deals a new shuffle and makes the board playable; where a game
    // left is offered, which the deal drops, after asking.
    void Play();
    // Reloads the scene for a new game of the same size; a game under way only after asking.
    void Restart();
    void Undo();
    void Redo();
    // Plays on from the offered game: its position is dealt as Play deals a new one.
    void Continue();

protected:
    void Start() override;
    // Each frame: a game won shows the new best time and session average; Ctrl+Z undoes, Ctrl+Y and
    // Ctrl+Shift+Z redo; the undo, redo and continue buttons follow what the board can do.
    void Update() override;

private:
    // Deals the position waiting (a new shuffle, or the game Continue took up) and makes the board
    // playable.
    void Deal();
    void RestartNow();
    // Opens the confirmation form; the action runs on this form if it still lives.
    void Ask(std::string_view what, void (BattleForm::*action)());
    void TakeUndoKeys();
    void UpdateBestTime(int rank);
    // Shows the continue button for the kept game, or hides it (null).
    void ShowOffer(const GameInProgress* kept);
    // Beside the continue button the start button takes its size, mirrored about the middle; on its
    // own, its place in the scene.
    void PlaceStartButton(bool besideContinue);

    bool offerShown_ = false;
    // The newest solve of the rank when the best time was shown.
    int shownOrdinal_ = 0;
    // The start button's place across and size in the scene.
    std::optional<std::pair<float, engine::Vec2>> startPlace_;
};

} // namespace Game
