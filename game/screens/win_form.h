#pragma once
// The win form: the time and the moves of the game beside the best time and the fewest moves of
// its size, what the game beat ("New best time!", "Fewest moves!", or both) with the jingle, then
// back to the menu or on to another game of the same size, with an interstitial every few presses.
// A record beaten counts up to its new value in half a second, which any key or touch cuts short.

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
    // The count of the records beaten.
    void Update() override;

private:
    bool ShowAd(const char* jumpMethodName);
    // The record labels at `progress` (0 to 1) of their count.
    void ShowRecords(float progress);

    engine::Ref<engine::Text> timeLb;
    engine::Ref<engine::Text> bestTimeLb;
    engine::Ref<engine::Text> movesLb;
    engine::Ref<engine::Text> fewestMovesLb;
    // Says which records the game beat; hidden when none.
    engine::Ref<engine::Text> newBest;
    // Shown instead when a hint was used: the win counts, but sets no record.
    engine::Ref<engine::GameObject> hintedNote;
    // When the count began; negative once it has ended.
    double countStart_ = -1.0;
};

} // namespace Game
