#pragma once
// The audio device: decodes clips and plays them on channels through SDL2_mixer.
//
// Implemented:
//   - clips from WAV and Ogg bytes, with their length in seconds; Ogg clips longer than
//     kStreamedAboveSeconds (music) stay compressed and stream as they play, on the mixer's one
//     music stream: a streamed clip started on one channel stops the one another channel played
//   - channels handed out to audio sources; play with volume 0..1 and loop, stop, is-playing,
//     volume changes while playing; one-shot sounds on a channel of their own
//   - a headless mode without sound: clips still decode (on SDL's "dummy" driver) and know their
//     length, and channels play on a simulated clock that the caller moves with game time, so
//     is-playing is exact and repeatable in tests
//   - a missing sound device: one warning, then the headless mode, and the game goes on
//   - every operation may be called from any thread
// Missing:
//   - panning, 3D position

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class AudioOutput { Device, Headless };

using AudioChannel = int;
inline constexpr AudioChannel kNoAudioChannel = -1;

// SDL_mixer opened once for the process, on a real driver or on "dummy"; shared by the device and
// every clip, and closed when the last of them is gone.
class MixerSession {
public:
    // The open session if there is one (whatever its driver), else a new one. Null when SDL's
    // audio or the mixer cannot be opened, with the reason in error.
    static std::shared_ptr<MixerSession> Acquire(AudioOutput output, std::string& error);
    ~MixerSession();
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    bool IsDummy() const { return dummy_; }
    // Bytes of decoded sound per second of playing.
    int BytesPerSecond() const { return bytesPerSecond_; }

private:
    MixerSession(bool dummy, int bytesPerSecond) : dummy_(dummy), bytesPerSecond_(bytesPerSecond) {}
    bool dummy_;
    int bytesPerSecond_;
};

class AudioDevice {
public:
    // Ogg clips longer than this stream; shorter ones (effects) are decoded whole.
    static constexpr double kStreamedAboveSeconds = 8.0;

    // Device falls back to headless, after one warning, when no sound device can be opened. Null
    // (after an error line) only when not even the dummy driver opens: then no clip decodes.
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
        std::shared_ptr<const AudioClip> clip{};
        bool loop = false;
        float volume = 1.0f;
        double startedAt = 0;
        bool stopped = true;
    };

    AudioDevice(std::shared_ptr<MixerSession> session, bool headless);
    bool IsPlayingLocked(const Channel& channel, AudioChannel index) const;
    Channel* Find(AudioChannel channel);
    const Channel* Find(AudioChannel channel) const;
    AudioChannel AcquireLocked();
    void StopLocked(Channel& channel, AudioChannel index);
    void StartLocked(Channel& channel, AudioChannel index);

    std::shared_ptr<MixerSession> session_;
    bool headless_;
    mutable std::mutex mutex_;
    std::vector<Channel> channels_;
    // The channel playing on the music stream, if any.
    AudioChannel streamChannel_ = kNoAudioChannel;
    double clock_ = 0;
};

} // namespace engine
