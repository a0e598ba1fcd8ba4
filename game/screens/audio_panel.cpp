#include "game/screens/audio_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/focus.h"
#include "framework/audio/audio_manager.h"
#include "game/state/game_manager.h"

namespace Game {
namespace {

// The keyboard focus on the button that goes stays with the switch, on the one that comes.
void ShowPair(const engine::Ref<engine::Button>& on, const engine::Ref<engine::Button>& off, bool enabled) {
    engine::Button* shown = enabled ? on.Lock() : off.Lock();
    engine::Button* hidden = enabled ? off.Lock() : on.Lock();
    const bool focused = hidden != nullptr && engine::Focus::Current() == hidden;
    if (hidden != nullptr) {
        hidden->gameObject().SetActive(false);
    }
    if (shown != nullptr) {
        shown->gameObject().SetActive(true);
        if (focused) {
            engine::Focus::Set(shown);
        }
    }
}

} // namespace

void AudioPanel::Reflect(engine::TypeBuilder<AudioPanel>& t) {
    t.Field("musicOn", &AudioPanel::musicOn)
        .Field("musicOff", &AudioPanel::musicOff)
        .Field("soundOn", &AudioPanel::soundOn)
        .Field("soundOff", &AudioPanel::soundOff)
        .Method("SetMusic", &AudioPanel::SetMusic)
        .Method("SetSound", &AudioPanel::SetSound);
}

void AudioPanel::Start() {
    CheckMusicBtnState();
    CheckSoundBtnState();
}

// The data is loaded long before any screen with the panel opens; without it the panel does nothing.
void AudioPanel::CheckMusicBtnState() {
    if (const GameData* gd = GameManager::GetInstance().GD()) {
        ShowPair(musicOn, musicOff, gd->MusicEnable);
    }
}

void AudioPanel::CheckSoundBtnState() {
    if (const GameData* gd = GameManager::GetInstance().GD()) {
        ShowPair(soundOn, soundOff, gd->SoundEnable);
    }
}

void AudioPanel::SetMusic() {
    GameManager& manager = GameManager::GetInstance();
    GameData* gd = manager.GD();
    if (gd == nullptr) {
        return;
    }
    // The flip comes first because the buttons, the volume and the save all depend on the new
    // value. From true, the flag becomes false, musicOff replaces musicOn and the volume goes to
    // 0.0.
    gd->MusicEnable = !gd->MusicEnable;
    CheckMusicBtnState();
    TOOLS::AudioManager::GetInstance().SetMusicVolume(gd->MusicEnable ? 1.0f : 0.0f);
    manager.Save();
}

void AudioPanel::SetSound() {
    GameManager& manager = GameManager::GetInstance();
    GameData* gd = manager.GD();
    if (gd == nullptr) {
        return;
    }
    // Same order as in SetMusic, but on the separate sound flag, so either can be off while the
    // other stays on.
    gd->SoundEnable = !gd->SoundEnable;
    CheckSoundBtnState();
    TOOLS::AudioManager::GetInstance().SetSoundVolume(gd->SoundEnable ? 1.0f : 0.0f);
    manager.Save();
}

} // namespace Game
