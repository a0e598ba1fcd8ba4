#pragma once
// The process's audio system: it holds the audio device that every AudioSource plays through and
// drives it with the frame. In headless runs the device's clock follows game time, so a source
// stops playing exactly when its clip has played out, frame for frame, in every run.
//
// The device opens on first use (headless, unless Open chose otherwise before), and the system
// joins the world's systems whenever a source asks for the device: a world reset, which drops
// every system, needs nothing more than the next play.

#include "engine/audio/audio_device.h"
#include "engine/core/system.h"

#include <memory>

namespace engine {

class AudioSystem : public System {
public:
    static AudioSystem& Get();

    // Opens the device for the run: Device for play (falls back to headless without a sound
    // device), Headless for tests and automation. Sources hold channels of the device they played
    // on, so only the first opening counts: false (and nothing changes) once a device is open.
    bool Open(AudioOutput output);
    // The device, opened headless if none was opened yet; null when not even the headless decoder
    // opens (logged by the device). Shared, so that sources can give their channels back safely in
    // whatever order things are torn down at exit.
    std::shared_ptr<AudioDevice> device();

    // Moves the headless clock by the frame's delta before the frame's updates.
    void BeforeUpdate() override;

private:
    AudioSystem() = default;
    std::shared_ptr<AudioDevice> device_;
    bool opened_ = false;
};

} // namespace engine
