#include "framework/audio/audio_player.h"

#include "framework/audio/audio_manager.h"

namespace TOOLS {

void AudioPlayer::Reflect(engine::TypeBuilder<AudioPlayer>& t) {
    t.Field("audioClipName", &AudioPlayer::audioClipName);
    t.Field("musicOrNot", &AudioPlayer::musicOrNot);
    t.Field("isCache", &AudioPlayer::isCache);
    t.Field("isLoop", &AudioPlayer::isLoop);
}

void AudioPlayer::Start() {
    if (audioClipName.empty()) {
        return;
    }
    if (musicOrNot) {
        AudioManager::GetInstance().PlayMusic(audioClipName, isCache, isLoop);
    } else {
        AudioManager::GetInstance().PlaySound(audioClipName, isCache, isLoop);
    }
}

} // namespace TOOLS
