#pragma once
// A component that plays an audio clip through the audio system's device: clip, loop, volume
// 0..1, play on creation, play, stop, is-playing. Each source holds one device channel from its
// first play until it is freed; disabling the source or deactivating its object stops it.
// In headless runs is-playing turns false when the clip has played out in game time.

#include "engine/assets/asset_types.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, "engine.AudioSource", Component)
public:
    AudioSource() = default;
    ~AudioSource() override;
    static void Reflect(TypeBuilder<AudioSource>& t);

    std::shared_ptr<AudioClipAsset> clip;
    bool loop = false;
    // Plays the clip as soon as the source is enabled on an active object.
    bool playOnAwake = true;

    float volume() const;
    // Clamped to 0..1; a playing clip changes at once.
    void SetVolume(float volume);

    // Plays the clip from its start, replacing what played; without a clip it only stops.
    void Play();
    void Stop();
    bool isPlaying() const;

    // Plays `clip` once at `position` on a temporary object that removes itself when the clip has
    // ended. A missing or undecodable clip plays nothing.
    static void PlayClipAtPoint(std::shared_ptr<AudioClipAsset> clip, Vec3 position, float volume = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float volume_ = 1.0f;
    AudioChannel channel_ = kNoAudioChannel;
    std::weak_ptr<AudioDevice> channelDevice_;
    bool removeWhenDone_ = false;
};

} // namespace engine
