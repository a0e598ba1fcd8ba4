#include "engine/audio/audio_device.h"

#include "engine/audio/clip_decoding.h"
#include "engine/backend/host.h"
#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {
namespace {

// Frames mixed at a time within the device's buffer (host::AudioBufferFrames), on the stack.
constexpr int kMixFrames = 1024;

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioOutput output) {
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    if (output == AudioOutput::Device) {
        if (const Result<void> opened = device->OpenSdlDevice(); !opened) {
            Log::Warning("No sound device (" + opened.Error() + "): the game goes on without sound");
        }
    }
    return device;
}

Result<void> AudioDevice::OpenSdlDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Fail(SDL_GetError());
    }
    // The dummy driver plays nothing: the simulated clock serves better than its timer thread.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {};
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = static_cast<Uint16>(host::AudioBufferFrames());
    wanted.callback = &AudioDevice::FillBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts the mix to whatever the hardware takes.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(std::move(error));
    }
    sdlDevice_ = id;
    headless_ = false;
    SDL_PauseAudioDevice(id, 0);
    return {};
}

AudioDevice::~AudioDevice() {
    if (sdlDevice_ != 0) {
        // Returns once the callback has finished: afterwards nothing reads the channels.
        SDL_CloseAudioDevice(sdlDevice_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::FillBuffer(void* device, std::uint8_t* buffer, int bytes) {
    auto& self = *static_cast<AudioDevice*>(device);
    std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(buffer),
                                static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    std::array<std::int32_t, static_cast<std::size_t>(kMixFrames) * kMixChannels> sums{};
    std::lock_guard lock(self.mutex_);
    while (!out.empty()) {
        const std::span<std::int32_t> piece = std::span(sums).first(std::min(out.size(), sums.size()));
        std::fill(piece.begin(), piece.end(), 0);
        for (Channel& channel : self.channels_) {
            AddVoice(channel.voice, piece);
        }
        ClampSamples(piece, out);
        out = out.subspan(piece.size());
    }
}

std::shared_ptr<const AudioClip>
AudioDevice::LoadClip(const std::string& name, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    Result<std::shared_ptr<const AudioClip>> clip = DecodeClip(name, std::move(bytes), kStreamedAboveSeconds);
    if (!clip) {
        Log::Error("Cannot decode audio clip '" + name + "': " + clip.Error());
        return nullptr;
    }
    return *std::move(clip);
}

AudioChannel AudioDevice::AcquireChannel() {
    std::lock_guard lock(mutex_);
    return AcquireLocked();
}

AudioChannel AudioDevice::AcquireLocked() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& channel = channels_[i];
        const auto index = static_cast<AudioChannel>(i);
        if (!channel.acquired && !(channel.oneShot && IsPlayingLocked(channel))) {
            StopLocked(channel, index);
            channel = Channel{.acquired = true};
            return index;
        }
    }
    channels_.push_back(Channel{.acquired = true});
    return static_cast<AudioChannel>(channels_.size() - 1);
}

void AudioDevice::ReleaseChannel(AudioChannel channel) {
    std::lock_guard lock(mutex_);
    if (Channel* found = Find(channel)) {
        StopLocked(*found, channel);
        *found = Channel{};
    }
}

// Null for kNoAudioChannel, an index out of range, a released channel and a one-shot's slot, which
// is not marked acquired. Use the pointer only while holding mutex_, since adding a channel can
// move the elements.
AudioDevice::Channel* AudioDevice::Find(AudioChannel channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size() ||
        !channels_[static_cast<std::size_t>(channel)].acquired) {
        return nullptr;
    }
    return &channels_[static_cast<std::size_t>(channel)];
}

const AudioDevice::Channel* AudioDevice::Find(AudioChannel channel) const {
    return const_cast<AudioDevice*>(this)->Find(channel);
}

std::unique_ptr<VorbisStream> AudioDevice::OpenStream(const AudioClip* clip) const {
    if (headless_ || clip == nullptr || !clip->IsStreamed()) {
        return nullptr;
    }
    Result<std::unique_ptr<VorbisStream>> stream = VorbisStream::Open(clip->EncodedBytes());
    if (!stream) {
        Log::Warning("Cannot play audio clip '" + clip->Name() + "': " + stream.Error());
        return nullptr;
    }
    return *std::move(stream);
}

void AudioDevice::Play(AudioChannel channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    std::unique_ptr<VorbisStream> stream = OpenStream(clip.get());
    std::lock_guard lock(mutex_);
    Channel* found = Find(channel);
    if (found == nullptr) {
        Log::Warning("Play on audio channel " + std::to_string(channel) + ", which is not acquired");
        return;
    }
    StopLocked(*found, channel);
    found->voice.clip = std::move(clip);
    found->voice.volume = ClampVolume(volume);
    found->voice.loop = loop;
    StartLocked(*found, channel, std::move(stream));
}

void AudioDevice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    if (clip == nullptr) {
        return;
    }
    std::unique_ptr<VorbisStream> stream = OpenStream(clip.get());
    std::lock_guard lock(mutex_);
    const AudioChannel index = AcquireLocked();
    Channel& channel = channels_[static_cast<std::size_t>(index)];
    // Not acquired: nobody else may play on it, and it is free again once the clip has ended.
    channel.acquired = false;
    channel.oneShot = true;
    channel.voice.clip = std::move(clip);
    channel.voice.volume = ClampVolume(volume);
    StartLocked(channel, index, std::move(stream));
}

void AudioDevice::StartLocked(Channel& channel, AudioChannel index, std::unique_ptr<VorbisStream> stream) {
    Voice& voice = channel.voice;
    if (voice.clip == nullptr) {
        return;
    }
    const bool streamed = voice.clip->IsStreamed();
    if (streamed && !headless_ && stream == nullptr) {
        return; // the decoder did not open (logged)
    }
    if (streamed) {
        if (streamChannel_ != kNoAudioChannel && streamChannel_ != index) {
            // One streamed clip at a time: the channel that had it stops.
            StopLocked(channels_[static_cast<std::size_t>(streamChannel_)], streamChannel_);
        }
        streamChannel_ = index;
    }
    voice.stream = std::move(stream);
    voice.frame = 0;
    voice.playing = true;
    channel.startedAt = clock_;
}

void AudioDevice::Stop(AudioChannel channel) {
    std::lock_guard lock(mutex_);
    if (Channel* found = Find(channel)) {
        StopLocked(*found, channel);
    }
}

void AudioDevice::StopLocked(Channel& channel, AudioChannel index) {
    if (streamChannel_ == index) {
        streamChannel_ = kNoAudioChannel;
    }
    // Under the lock, so the callback is not reading the clip or the decoder as they go.
    channel.voice.playing = false;
    channel.voice.clip.reset();
    channel.voice.stream.reset();
}

bool AudioDevice::IsPlaying(AudioChannel channel) const {
    std::lock_guard lock(mutex_);
    const Channel* found = Find(channel);
    return found != nullptr && IsPlayingLocked(*found);
}

bool AudioDevice::IsPlayingLocked(const Channel& channel) const {
    const Voice& voice = channel.voice;
    if (!voice.playing || voice.clip == nullptr) {
        return false;
    }
    if (headless_) {
        return voice.loop || clock_ - channel.startedAt < voice.clip->LengthSeconds();
    }
    return true;
}

void AudioDevice::SetVolume(AudioChannel channel, float volume) {
    std::lock_guard lock(mutex_);
    if (Channel* found = Find(channel)) {
        found->voice.volume = ClampVolume(volume);
    }
}

float AudioDevice::Volume(AudioChannel channel) const {
    std::lock_guard lock(mutex_);
    const Channel* found = Find(channel);
    return found != nullptr ? found->voice.volume : 0.0f;
}

void AudioDevice::Advance(float seconds) {
    // The negated test drops NaN along with zero and negative steps, so clock_ never runs
    // backwards.
    if (!headless_ || !(seconds > 0.0f)) {
        return;
    }
    std::lock_guard lock(mutex_);
    clock_ += seconds;
}

} // namespace engine
