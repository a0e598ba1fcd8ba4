#pragma once
// The start-up scene's one component: engine settings, the game data, the ads, the framework
// bundle; once that is ready the audio bundle and, preloadTime later, the language and the cover.

#include "engine/core/component.h"

namespace Game {

class PreloadForm : public engine::Component {
    ENGINE_COMPONENT(PreloadForm, "Game.PreloadForm", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<PreloadForm>& t);

    float preloadTime = 0.5f;

    // Run as the delayed call "ToCoverScene": the language first, so the cover starts in it.
    void ToCoverScene();

protected:
    void Awake() override;

private:
    void CheckLanguage();
};

} // namespace Game
