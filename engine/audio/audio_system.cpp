#include "engine/audio/audio_system.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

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
    device_ = AudioDevice::Open(output);
    return true;
}

std::shared_ptr<AudioDevice> AudioSystem::device() {
    if (!opened_) {
        Open(AudioOutput::Headless);
    }
    World::Get().AddSystem(this);
    return device_;
}

void AudioSystem::BeforeUpdate() {
    if (device_ != nullptr) {
        device_->Advance(Time::deltaTime());
    }
}

} // namespace engine
