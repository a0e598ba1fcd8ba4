#include "engine/audio/audio_device.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// Small enough that a click sounds when the tile is touched, not a tenth of a second later.
constexpr int kChunkFrames = 1024;

std::mutex& SessionMutex() {
    static std::mutex mutex;
    return mutex;
}

std::weak_ptr<MixerSession>& CurrentSession() {
    static std::weak_ptr<MixerSession> session;
    return session;
}

bool InitSdlAudio(AudioOutput output, std::string& error) {
    int result = 0;
    if (output == AudioOutput::Headless) {
        // The dummy driver opens anywhere; the hint is put back so a later real device is not
        // forced onto it.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        result = SDL_InitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
        result = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (result != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

float ClampVolume(float volume) {
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return std::min(volume, 1.0f);
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

std::shared_ptr<MixerSession> MixerSession::Acquire(AudioOutput output, std::string& error) {
    std::lock_guard lock(SessionMutex());
    if (std::shared_ptr<MixerSession> open = CurrentSession().lock()) {
        return open;
    }
    if (!InitSdlAudio(output, error)) {
        return nullptr;
    }
    // OGG support may be missing from the mixer build; loading an OGG clip then says so.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int bytesPerSecond = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool dummy = driver != nullptr && std::strcmp(driver, "dummy") == 0;
    std::shared_ptr<MixerSession> session(new MixerSession(dummy, bytesPerSecond));
    CurrentSession() = session;
    return session;
}

MixerSession::~MixerSession() {
    // A device opened on another thread meanwhile waits until the mixer is closed.
    std::lock_guard lock(SessionMutex());
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioOutput output) {
    std::string error;
    if (output == AudioOutput::Device) {
        std::shared_ptr<MixerSession> session = MixerSession::Acquire(AudioOutput::Device, error);
        if (session != nullptr && !session->IsDummy()) {
            return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(session), false));
        }
        if (session == nullptr) {
            Log::Warning("No sound device (" + error + "): the game goes on without sound");
        } else {
            return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(session), true));
        }
    }
    std::shared_ptr<MixerSession> session = MixerSession::Acquire(AudioOutput::Headless, error);
    if (session == nullptr) {
        Log::Error("Cannot open the audio decoder: " + error);
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(session), true));
}

AudioDevice::AudioDevice(std::shared_ptr<MixerSession> session, bool headless)
    : session_(std::move(session)), headless_(headless) {
}

AudioDevice::~AudioDevice() {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        StopLocked(channels_[i], static_cast<AudioChannel>(i));
    }
}

std::shared_ptr<const AudioClip>
AudioDevice::LoadClip(const std::string& name, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    const std::size_t size = bytes != nullptr ? bytes->size() : 0;
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("Cannot decode audio clip '" + name + "': " + std::to_string(size) + " bytes");
        return nullptr;
    }
    if (size >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0) {
        // Opening reads only the headers (and the end, for the length).
        if (Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(size)), 1)) {
            const double length = Mix_MusicDuration(music);
            if (length > kStreamedAboveSeconds) {
                return std::make_shared<AudioClip>(name, music, std::move(bytes), static_cast<float>(length),
                                                   session_);
            }
            Mix_FreeMusic(music);
        }
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(size));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (chunk == nullptr) {
        Log::Error("Cannot decode audio clip '" + name + "': " + Mix_GetError());
        return nullptr;
    }
    const float length =
        session_->BytesPerSecond() > 0
            ? static_cast<float>(static_cast<double>(chunk->alen) / session_->BytesPerSecond())
            : 0.0f;
    return std::make_shared<AudioClip>(name, chunk, length, session_);
}

AudioChannel AudioDevice::AcquireChannel() {
    std::lock_guard lock(mutex_);
    return AcquireLocked();
}

AudioChannel AudioDevice::AcquireLocked() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& channel = channels_[i];
        const auto index = static_cast<AudioChannel>(i);
        if (!channel.acquired && !(channel.oneShot && IsPlayingLocked(channel, index))) {
            StopLocked(channel, index);
            channel = Channel{.acquired = true};
            return index;
        }
    }
    channels_.push_back(Channel{.acquired = true});
    const auto count = static_cast<int>(channels_.size());
    if (!headless_ && Mix_AllocateChannels(-1) < count) {
        Mix_AllocateChannels(count);
    }
    return count - 1;
}

void AudioDevice::ReleaseChannel(AudioChannel channel) {
    std::lock_guard lock(mutex_);
    if (Channel* found = Find(channel)) {
        StopLocked(*found, channel);
        *found = Channel{};
    }
}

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

void AudioDevice::Play(AudioChannel channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    Channel* found = Find(channel);
    if (found == nullptr) {
        Log::Warning("Play on audio channel " + std::to_string(channel) + ", which is not acquired");
        return;
    }
    StopLocked(*found, channel);
    found->clip = std::move(clip);
    found->volume = ClampVolume(volume);
    found->loop = loop;
    StartLocked(*found, channel);
}

void AudioDevice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    if (clip == nullptr) {
        return;
    }
    std::lock_guard lock(mutex_);
    const AudioChannel index = AcquireLocked();
    Channel& channel = channels_[static_cast<std::size_t>(index)];
    channel = Channel{.oneShot = true, .clip = std::move(clip), .volume = ClampVolume(volume)};
    StartLocked(channel, index);
}

void AudioDevice::StartLocked(Channel& channel, AudioChannel index) {
    if (channel.clip == nullptr) {
        return;
    }
    if (channel.clip->IsStreamed()) {
        if (streamChannel_ != kNoAudioChannel && streamChannel_ != index) {
            // The mixer has one music stream: the channel that had it stops.
            StopLocked(channels_[static_cast<std::size_t>(streamChannel_)], streamChannel_);
        }
        streamChannel_ = index;
    }
    channel.stopped = false;
    channel.startedAt = clock_;
    if (headless_) {
        return;
    }
    if (channel.clip->IsStreamed()) {
        Mix_VolumeMusic(MixerVolume(channel.volume));
        if (Mix_PlayMusic(channel.clip->Music(), channel.loop ? -1 : 0) < 0) {
            Log::Warning("Cannot play audio clip '" + channel.clip->Name() + "': " + Mix_GetError());
            channel.stopped = true;
            streamChannel_ = kNoAudioChannel;
        }
        return;
    }
    Mix_Volume(index, MixerVolume(channel.volume));
    if (Mix_PlayChannel(index, channel.clip->Chunk(), channel.loop ? -1 : 0) < 0) {
        Log::Warning("Cannot play audio clip '" + channel.clip->Name() + "': " + Mix_GetError());
        channel.stopped = true;
    }
}

void AudioDevice::Stop(AudioChannel channel) {
    std::lock_guard lock(mutex_);
    if (Channel* found = Find(channel)) {
        StopLocked(*found, channel);
    }
}

void AudioDevice::StopLocked(Channel& channel, AudioChannel index) {
    const bool streaming = streamChannel_ == index;
    if (!headless_ && !channel.stopped) {
        // After the halt the mixer no longer reads the chunk or the stream, so the clip may go.
        if (streaming) {
            Mix_HaltMusic();
        } else {
            Mix_HaltChannel(index);
        }
    }
    if (streaming) {
        streamChannel_ = kNoAudioChannel;
    }
    channel.stopped = true;
    channel.clip.reset();
}

bool AudioDevice::IsPlaying(AudioChannel channel) const {
    std::lock_guard lock(mutex_);
    const Channel* found = Find(channel);
    return found != nullptr && IsPlayingLocked(*found, channel);
}

bool AudioDevice::IsPlayingLocked(const Channel& channel, AudioChannel index) const {
    if (channel.stopped || channel.clip == nullptr) {
        return false;
    }
    if (headless_) {
        return channel.loop || clock_ - channel.startedAt < channel.clip->LengthSeconds();
    }
    if (channel.clip->IsStreamed()) {
        return streamChannel_ == index && Mix_PlayingMusic() != 0;
    }
    return Mix_Playing(index) != 0;
}

void AudioDevice::SetVolume(AudioChannel channel, float volume) {
    std::lock_guard lock(mutex_);
    if (Channel* found = Find(channel)) {
        found->volume = ClampVolume(volume);
        if (!headless_ && streamChannel_ == channel) {
            Mix_VolumeMusic(MixerVolume(found->volume));
        } else if (!headless_) {
            Mix_Volume(channel, MixerVolume(found->volume));
        }
    }
}

float AudioDevice::Volume(AudioChannel channel) const {
    std::lock_guard lock(mutex_);
    const Channel* found = Find(channel);
    return found != nullptr ? found->volume : 0.0f;
}

void AudioDevice::Advance(float seconds) {
    if (!headless_ || !(seconds > 0.0f)) {
        return;
    }
    std::lock_guard lock(mutex_);
    clock_ += seconds;
}

} // namespace engine
