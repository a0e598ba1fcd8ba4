#pragma once
// The win form: the time and the best time, back to the menu or on to another game of the same
// size, with an interstitial every few presses.

#include "framework/ui/base_ui_form.h"

#include <array>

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
};

} // namespace Game
