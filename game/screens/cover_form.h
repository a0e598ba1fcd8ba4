#pragma once
// The cover screen: the rank picker with its open/closed arrows, the best time of the picked rank
// with a short line of its statistics under it, the switch for random-state deals, the music (once
// per run), the banner, and the ways into a game: Play, Daily (today's daily deal) and "Play a
// code" (code_form.h).

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_data.h"

#include <memory>

#include <string>

namespace engine {
class Dropdown;
class Text;
} // namespace engine

namespace Game {

class CoverForm : public engine::Component {
    ENGINE_COMPONENT(CoverForm, "Game.CoverForm", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<CoverForm>& t);

    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::GameObject> selectRankArrowUp;
    engine::Ref<engine::GameObject> selectRankArrowDown;
    engine::Ref<engine::Text> record;
    engine::Ref<engine::Text> statsLine;
    std::string bgmName;
    std::string soundName;
    // The statistics form, opened again on a cover a replay went back to.
    std::shared_ptr<engine::Template> statsForm;

    // The next cover opens the statistics form as it starts: a player back from a replay is where
    // the replay was chosen.
    static void OpenStatisticsOnEntry() { openStatistics = true; }

    // Bound to the dropdown's value-changed event: option i is rank i + 3.
    void SelectRank(int index);
    void ToMainScene();
    // Bound to "Daily": the next game of the chosen size gets today's daily deal.
    void PlayDaily();

protected:
    void Start() override;
    void Update() override;

private:
    // The best time and the statistics line of a rank.
    void UpdateBestTime(int rank);
    void CheckLogoByLanguage();
    int DropdownChildCount() const;

    engine::Ref<engine::GameObject> englishLogo;
    engine::Ref<engine::GameObject> chineseLogo;
    bool needSave = false;
    static inline bool firstEnter = true;
    static inline bool openStatistics = false;
    bool isEnter = true;
    int srchildrenCount = 0;
};

} // namespace Game
