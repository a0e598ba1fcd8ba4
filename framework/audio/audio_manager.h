#pragma once
// Plays the game's music and sounds from clips of one asset bundle (AudioAbName): one music
// player, one sound player, a pool of players for sounds that overlap, and players kept under
// names of the caller's choosing. A group singleton, so its players (children of the group
// object) survive scene loads.
//
// isCache is handed to the asset bundle manager unchanged: it keeps the clip for later calls.

#include "engine/assets/asset_types.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "framework/core/singleton_group_mb.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TOOLS {

class AudioManager : public SingletonGroupMB<AudioManager> {
    ENGINE_COMPONENT(AudioManager, "TOOLS.AudioManager", engine::Component)
public:
    static constexpr const char* kPoolPlayerPrefix = "_AudioClipPlayer_";

    // The bundle that holds the clips; the start-up code names it.
    std::string AudioAbName;

    // A clip that does not load stops the player and leaves it without a clip.
    void PlayMusic(const std::string& name, bool isCache = false, bool isLoop = true);
    // Cuts off the sound playing on the sound player; overlapping sounds use PlayMultipleClip.
    void PlaySound(const std::string& name, bool isCache = true, bool isLoop = false);
    // Clamped to 0..1; the pool and the named players keep their own volumes.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

    // Plays on the first pool player that is not playing, or on a new one.
    void PlayMultipleClip(const std::string& audioName, bool isCache = false, bool isLoop = false);
    // Destroys the pool; new pool players are numbered from 0 again.
    void ClearMultipleAudioPlayer();
    const std::vector<engine::Ref<engine::AudioSource>>& GetMultipleAudioPlayers() const {
        return multipleClipPlayers;
    }

    // Plays on the player of that name, made on first use. An empty name makes a new pool player
    // on every call.
    void PlaySpecialClip(const std::string& playerName, const std::string& audioName, bool isCache = false,
                         bool isLoop = false);
    // Null when there is no live player of that name.
    engine::AudioSource* GetSpecialAudioPlayer(const std::string& playName) const;
    void RemoveSpecialAudioPlayer(const std::string& playName);
    void ClearALlSpecialAudioPlayers();

    // Plays the clip once at a world position on a temporary player.
    void PlayClipAtPoint(const std::string& audioName, engine::Vec3 position, bool isCache = false);

    engine::AudioSource* MusicPlayer() const { return musicPlayer.Lock(); }
    engine::AudioSource* SoundPlayer() const { return soundPlayer.Lock(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::AudioClipAsset> LoadClip(const std::string& name, bool isCache) const;
    void PlayOnMainPlayer(const engine::Ref<engine::AudioSource>& player, const std::string& name,
                          bool isCache, bool isLoop);
    engine::AudioSource& MakePlayer(const std::string& objectName);
    engine::AudioSource& CreateAudioPlayer(const std::string& playerName = "");

    engine::Ref<engine::AudioSource> musicPlayer;
    engine::Ref<engine::AudioSource> soundPlayer;
    std::vector<engine::Ref<engine::AudioSource>> multipleClipPlayers;
    std::map<std::string, engine::Ref<engine::AudioSource>> specialClipPlayers;
};

} // namespace TOOLS
