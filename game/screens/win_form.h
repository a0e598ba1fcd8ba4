#pragma once
// The win form: the time and the moves of the game beside the best time and the fewest moves of
// its size, "New best!" and the jingle for a new record, then back to the menu or on to another
// game of the same size, with an interstitial every few presses.

#include "framework/ui/base_ui_form.h"

#include <array>
#include <string>

namespace engine {
class Text;
}

namespace Game {

class WinForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(WinForm, "Game.WinForm", TOOLS::BaseUIForm)
public:
    static void Reflect(engine::TypeBuilder<WinForm>& t);

    float delayTime = 0.3f;
    // Index rank - 3: how many presses may pass before an interstitial for that rank.
    std::array<int, 4> adShowWinTimesList{0, 0, 0, 0};
    // Presses of a win form's buttons since the last interstitial, over all ranks.
    static inline int WinTimes = 0;
    // Played with a new record, while sound is on.
    std::string newBestSoundName;

    void ToMenu();
    void ToNextLevel();
    void JumpToCoverScene();
    void JumpToBattleScene();

protected:
    void Start() override;

private:
    bool ShowAd(const char* jumpMethodName);

    engine::Ref<engine::Text> timeLb;
    engine::Ref<engine::Text> bestTimeLb;
    engine::Ref<engine::Text> movesLb;
    engine::Ref<engine::Text> fewestMovesLb;
    // Shown for a new best time or fewest moves.
    engine::Ref<engine::GameObject> newBest;
    // Shown instead when a hint was used: the win counts, but sets no record.
    engine::Ref<engine::GameObject> hintedNote;
};

} // namespace Game
