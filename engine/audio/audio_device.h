#pragma once
// The audio device: decodes clips and plays them on channels, mixed by our own mixer into one SDL
// audio device (44100 Hz, stereo, 16-bit).
//
// Implemented:
//   - clips from WAV and Ogg bytes, with their length in seconds; Ogg clips longer than
//     kStreamedAboveSeconds (music) stay compressed and are decoded as they play, a piece per
//     buffer the device asks for. One streamed clip plays at a time: a streamed clip started on
//     one channel stops the one another channel played
//   - channels handed out to audio sources; play with volume 0..1 and loop, stop, is-playing,
//     volume changes while playing; one-shot sounds on a channel of their own
//   - a headless mode without sound and without any SDL audio device: clips still decode and
//     know their length, and channels play on a simulated clock that the caller moves with game
//     time, so is-playing is exact and repeatable in tests
//   - a missing sound device (or SDL's silent "dummy" driver): one warning for a missing one, then
//     the headless mode, and the game goes on
//   - every operation may be called from any thread
// Missing:
//   - panning, 3D position

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/result.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class AudioOutput { Device, Headless };

using AudioChannel = int;
inline constexpr AudioChannel kNoAudioChannel = -1;

// A volume held to 0..1; NaN is silence.
inline float ClampVolume(float volume) {
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

class AudioDevice {
public:
    // Ogg clips longer than this stream; shorter ones (effects) are decoded whole.
    static constexpr double kStreamedAboveSeconds = 8.0;

    // Device falls back to headless, after one warning, when no sound device can be opened.
    // Never null.
    static std::unique_ptr<AudioDevice> Open(AudioOutput output);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsHeadless() const { return headless_; }

    // WAV or Ogg; null (after an error line) for bytes that are no sound. A streamed clip keeps
    // the bytes it reads as it plays; none are copied.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& name,
                                              std::shared_ptr<const std::vector<std::uint8_t>> bytes);

    // A channel for one audio source until released; channels are made as needed.
    AudioChannel AcquireChannel();
    // Stops the channel and gives it back.
    void ReleaseChannel(AudioChannel channel);

    // Replaces what the channel played, from the clip's start. A null clip just stops the channel.
    void Play(AudioChannel channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    // Plays once on a channel that frees itself when the clip ends.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume);
    void Stop(AudioChannel channel);
    bool IsPlaying(AudioChannel channel) const;
    // Clamped to 0..1; applies to what plays now and what plays next.
    void SetVolume(AudioChannel channel, float volume);
    float Volume(AudioChannel channel) const;

    // Headless: moves the simulated clock by the frame's time. Does nothing with a real device.
    void Advance(float seconds);

private:
    struct Channel {
        bool acquired = false;
        bool oneShot = false;
        // On the simulated clock.
        double startedAt = 0;
        Voice voice{};
    };

    AudioDevice() = default;
    // Opens the SDL device that plays the mix; fails when there is none. SDL's silent driver is no
    // failure: the device stays headless, as it plays nothing.
    Result<void> OpenSdlDevice();
    // SDL's audio callback: fills the device's buffer with the mix of every channel.
    static void FillBuffer(void* device, std::uint8_t* buffer, int bytes);
    // The decoder a streamed clip plays from, made before the lock is taken so that the callback
    // never waits for the decoder's set-up; null for a decoded clip and in headless mode.
    std::unique_ptr<VorbisStream> OpenStream(const AudioClip* clip) const;
    bool IsPlayingLocked(const Channel& channel) const;
    Channel* Find(AudioChannel channel);
    const Channel* Find(AudioChannel channel) const;
    AudioChannel AcquireLocked();
    void StopLocked(Channel& channel, AudioChannel index);
    void StartLocked(Channel& channel, AudioChannel index, std::unique_ptr<VorbisStream> stream);

    // Zero when headless.
    std::uint32_t sdlDevice_ = 0;
    bool headless_ = true;
    // Taken by every operation and by the callback while it mixes.
    mutable std::mutex mutex_;
    std::vector<Channel> channels_;
    // The channel playing a streamed clip, if any.
    AudioChannel streamChannel_ = kNoAudioChannel;
    double clock_ = 0;
};

} // namespace engine
