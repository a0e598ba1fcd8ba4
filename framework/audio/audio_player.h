#pragma once
// Starts a clip on the music or the sound player when its object first runs.

#include "engine/core/component.h"

#include <string>

namespace TOOLS {

class AudioPlayer : public engine::Component {
    ENGINE_COMPONENT(AudioPlayer, "TOOLS.AudioPlayer", engine::Component)
public:
    AudioPlayer() = default;
    static void Reflect(engine::TypeBuilder<AudioPlayer>& t);

    // Empty plays nothing.
    std::string audioClipName;
    bool musicOrNot = false;
    bool isCache = false;
    bool isLoop = false;

protected:
    void Start() override;
};

} // namespace TOOLS
