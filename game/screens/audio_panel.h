#pragma once
// Two switches, music and sound, each a pair of buttons of which the one for the current state
// shows. A press switches, sets the player's volume and saves at once.

#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace Game {

class AudioPanel : public engine::Component {
    ENGINE_COMPONENT(AudioPanel, "Game.AudioPanel", engine::Component)
public:
    static void Reflect(engine::TypeBuilder<AudioPanel>& t);

    engine::Ref<engine::Button> musicOn;
    engine::Ref<engine::Button> musicOff;
    engine::Ref<engine::Button> soundOn;
    engine::Ref<engine::Button> soundOff;

    void SetMusic();
    void SetSound();

protected:
    void Start() override;

private:
    void CheckMusicBtnState();
    void CheckSoundBtnState();
};

} // namespace Game
