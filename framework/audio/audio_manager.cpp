#include "framework/audio/audio_manager.h"

#include "engine/assets/asset_memory.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/assets/asset_boundle_manager.h"

#include <algorithm>

namespace TOOLS {
namespace {

// First the smaller of volume and 1, then the larger of that and 0.
float ClampVolume(float volume) {
    // For example, 1.5 is cut to 1 by the min, while -0.2 passes the min unchanged and is raised
    // to 0 by the max.
    return std::max(std::min(volume, 1.0f), 0.0f);
}

} // namespace

void AudioManager::Awake() {
    musicPlayer = MakePlayer("_MusicPlayer");
    soundPlayer = MakePlayer("_SoundPlayer");
}

engine::AudioSource& AudioManager::MakePlayer(const std::string& objectName) {
    engine::GameObject& object = engine::GameObject::Create(objectName);
    engine::AudioSource& player = object.AddComponent<engine::AudioSource>();
    player.playOnAwake = false;
    object.transform().SetParent(&transform(), true);
    return player;
}

engine::AudioSource& AudioManager::CreateAudioPlayer(const std::string& playerName) {
    if (playerName.empty()) {
        // The number is the pool's size before the new entry is added: with three entries the next
        // object is "_AudioClipPlayer_3". Entries of destroyed players still count, so a number is
        // not reused until the pool is cleared.
        engine::AudioSource& player =
            MakePlayer(kPoolPlayerPrefix + std::to_string(multipleClipPlayers.size()));
        multipleClipPlayers.emplace_back(player);
        return player;
    }
    engine::AudioSource& player = MakePlayer(playerName);
    // An entry can only be here when its player was destroyed from outside; the new one replaces it.
    specialClipPlayers[playerName] = player;
    return player;
}

std::shared_ptr<engine::AudioClipAsset> AudioManager::LoadClip(const std::string& name, bool isCache) const {
    std::shared_ptr<engine::AudioClipAsset> clip =
        AssetBoundleManager::GetInstance().LoadAsset<engine::AudioClipAsset>(AudioAbName, name, isCache);
    // A non-null pointer can still refer to an asset that is no longer alive. It becomes null
    // here, so callers need only one test.
    return engine::AssetMemory::IsAlive(clip) ? clip : nullptr;
}

void AudioManager::PlayOnMainPlayer(const engine::Ref<engine::AudioSource>& player, const std::string& name,
                                    bool isCache, bool isLoop) {
    if (AudioAbName.empty()) {
        engine::Log::Error("AudioAbName Is Null Or Empty!");
    }
    // The load comes before the player test, so the bundle manager gets the request, with its
    // isCache flag, even when there is no player to use the clip.
    std::shared_ptr<engine::AudioClipAsset> clip = LoadClip(name, isCache);
    if (!player) {
        return;
    }
    if (player->isPlaying()) {
        player->Stop();
    }
    player->clip = std::move(clip);
    player->loop = isLoop;
    player->Play();
}

void AudioManager::PlayMusic(const std::string& name, bool isCache, bool isLoop) {
    PlayOnMainPlayer(musicPlayer, name, isCache, isLoop);
}

void AudioManager::PlaySound(const std::string& name, bool isCache, bool isLoop) {
    PlayOnMainPlayer(soundPlayer, name, isCache, isLoop);
}

void AudioManager::SetMusicVolume(float volume) {
    if (musicPlayer) {
        musicPlayer->SetVolume(ClampVolume(volume));
    }
}

void AudioManager::SetSoundVolume(float volume) {
    if (soundPlayer) {
        soundPlayer->SetVolume(ClampVolume(volume));
    }
}

void AudioManager::PlayMultipleClip(const std::string& audioName, bool isCache, bool isLoop) {
    std::shared_ptr<engine::AudioClipAsset> clip = LoadClip(audioName, isCache);
    if (clip == nullptr) {
        return;
    }
    // Entries of destroyed players stay in the vector, so the Ref is tested before it is asked
    // whether it plays. With one playing, one destroyed and one idle entry, the third is chosen.
    const auto idle = std::find_if(
        multipleClipPlayers.begin(), multipleClipPlayers.end(),
        [](const engine::Ref<engine::AudioSource>& player) { return player && !player->isPlaying(); });
    // The first star reads the iterator and the second the Ref. The new player is already in the
    // pool when CreateAudioPlayer returns, so a later call can reuse it once it stops.
    engine::AudioSource& player = idle != multipleClipPlayers.end() ? **idle : CreateAudioPlayer();
    player.clip = std::move(clip);
    player.loop = isLoop;
    player.Play();
}

void AudioManager::ClearMultipleAudioPlayer() {
    for (const engine::Ref<engine::AudioSource>& player : multipleClipPlayers) {
        if (player) {
            engine::Destroy(player->gameObject());
        }
    }
    multipleClipPlayers.clear();
}

void AudioManager::PlaySpecialClip(const std::string& playerName, const std::string& audioName, bool isCache,
                                   bool isLoop) {
    // Loading first means that a failed load neither creates a player nor disturbs what the named
    // player is playing.
    std::shared_ptr<engine::AudioClipAsset> clip = LoadClip(audioName, isCache);
    if (clip == nullptr) {
        return;
    }
    // Null covers both an unknown name and an entry whose player was destroyed, so either leads to
    // a new player. An empty name is never stored in the map, because CreateAudioPlayer sends it
    // to the pool, so its lookup misses each time.
    engine::AudioSource* found = GetSpecialAudioPlayer(playerName);
    engine::AudioSource& player = found != nullptr ? *found : CreateAudioPlayer(playerName);
    player.clip = std::move(clip);
    player.loop = isLoop;
    player.Play();
}

engine::AudioSource* AudioManager::GetSpecialAudioPlayer(const std::string& playName) const {
    const auto found = specialClipPlayers.find(playName);
    return found != specialClipPlayers.end() ? found->second.Lock() : nullptr;
}

void AudioManager::RemoveSpecialAudioPlayer(const std::string& playName) {
    const auto found = specialClipPlayers.find(playName);
    if (found == specialClipPlayers.end()) {
        return;
    }
    // The entry is erased below even when its player is already gone; only the destroy call needs
    // a live one.
    if (found->second) {
        engine::Destroy(found->second->gameObject());
    }
    specialClipPlayers.erase(found);
}

void AudioManager::ClearALlSpecialAudioPlayers() {
    for (const auto& [name, player] : specialClipPlayers) {
        if (player) {
            engine::Destroy(player->gameObject());
        }
    }
    // Cleared after the loop, because the loop needs the Refs to reach the objects it destroys.
    specialClipPlayers.clear();
}

void AudioManager::PlayClipAtPoint(const std::string& audioName, engine::Vec3 position, bool isCache) {
    std::shared_ptr<engine::AudioClipAsset> clip = LoadClip(audioName, isCache);
    if (clip != nullptr) {
        engine::AudioSource::PlayClipAtPoint(std::move(clip), position);
    }
}

} // namespace TOOLS
