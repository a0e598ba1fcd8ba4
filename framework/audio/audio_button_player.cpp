#include "framework/audio/audio_button_player.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/audio/audio_manager.h"

namespace TOOLS {

void AudioButtonPlayer::Reflect(engine::TypeBuilder<AudioButtonPlayer>& t) {
    t.Field("audioClipName", &AudioButtonPlayer::audioClipName);
    t.Field("musicOrNot", &AudioButtonPlayer::musicOrNot);
    t.Field("isCache", &AudioButtonPlayer::isCache);
}

void AudioButtonPlayer::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("AudioButtonPlayer on \"" + gameObject().Name() + "\" has no Button");
        return;
    }
    // The listener captures a Ref instead of a bare pointer, so a click that comes after this
    // component is destroyed finds it empty and does nothing.
    button->onClick.AddListener([self = engine::Ref<AudioButtonPlayer>(this)] {
        if (self) {
            self->PlayClip();
        }
    });
}

void AudioButtonPlayer::PlayClip() {
    if (audioClipName.empty()) {
        return;
    }
    if (musicOrNot) {
        AudioManager::GetInstance().PlayMusic(audioClipName, isCache, true);
    } else {
        AudioManager::GetInstance().PlaySound(audioClipName, isCache, false);
    }
}

} // namespace TOOLS
