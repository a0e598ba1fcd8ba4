#include "engine/audio/audio_system.h"

#include "engine/backend/host.h"
#include "engine/core/time.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

bool AudioSystem::Open(AudioOutput output) {
    if (opened_) {
        return false;
    }
    opened_ = true;
    if (output == AudioOutput::Device && host::HasWorkerThreads()) {
        opening_ = std::async(std::launch::async, [] { return AudioDevice::Open(AudioOutput::Device); });
    } else {
        device_ = AudioDevice::Open(output);
    }
    followedTime_ = Time::timeAsDouble();
    return true;
}

std::shared_ptr<AudioDevice> AudioSystem::device() {
    if (!opened_) {
        Open(AudioOutput::Headless);
    }
    if (opening_.valid()) {
        device_ = opening_.get();
    }
    FollowGameTime();
    return device_;
}

void AudioSystem::FollowGameTime() {
    const double now = Time::timeAsDouble();
    // Game time starts again from 0 when the world is reset; the clock only ever moves on.
    if (device_ != nullptr && now > followedTime_) {
        device_->Advance(static_cast<float>(now - followedTime_));
    }
    followedTime_ = now;
}

} // namespace engine
