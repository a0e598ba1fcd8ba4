#pragma once
// The replay screen's controls and labels: which solve plays (best or last, its board size and its
// time), play and pause, a step either way, the speed, and the way back to the cover. The board
// itself (replay_board.h) plays the solve; this form only tells it what the player asked and shows
// where it is.
//
// Keys: Space plays or pauses, Left and Right step, S changes the speed, Escape goes back; Tab
// reaches every button.

#include "engine/core/component.h"

namespace engine {
class Text;
} // namespace engine

namespace Game {

class ReplayBoard;

class ReplayForm : public engine::Component {
    ENGINE_COMPONENT(ReplayForm, "Game.ReplayForm", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<ReplayForm>& t);

    // Set in the scene.
    engine::Ref<ReplayBoard> replayBoard;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> solveTime;
    engine::Ref<engine::Text> playLabel;
    engine::Ref<engine::Text> speedLabel;

    void PlayOrPause();
    void StepForward();
    void StepBack();
    void NextSpeed();
    void Back();

protected:
    // Each frame: the labels follow the replay.
    void Update() override;

private:
    void Show();
};

} // namespace Game
