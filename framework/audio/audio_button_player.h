#pragma once
// Plays a clip when the button on the same object is clicked: music always loops, a sound never.

#include "engine/core/component.h"
#include "engine/ui/button.h"

#include <string>

namespace TOOLS {

class AudioButtonPlayer : public engine::Component {
    ENGINE_COMPONENT(AudioButtonPlayer, "TOOLS.AudioButtonPlayer", engine::Component)
public:
    AudioButtonPlayer() = default;
    static void Reflect(engine::TypeBuilder<AudioButtonPlayer>& t);

    // Empty plays nothing.
    std::string audioClipName;
    bool musicOrNot = false;
    bool isCache = true;

protected:
    void Awake() override;

private:
    void PlayClip();

    engine::Ref<engine::Button> button;
};

} // namespace TOOLS
