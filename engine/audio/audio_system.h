#pragma once
// The process's audio system: it holds the audio device that every AudioSource plays through and
// keeps the device in step with the game. In headless runs the device's clock is brought up to
// the current game time whenever a source plays or asks whether it is playing, so a source stops
// playing exactly when its clip has played out in game time, frame for frame, in every run. The
// clock follows the world's time rather than a frame hook, so nothing has to be installed again
// after a world reset, and a sound started from inside another system's hook (a button clicked
// by the event system) needs no change to the world's list of systems.
//
// The device opens on first use: headless, unless Open chose otherwise before (the SDL player
// opens a real device; without one it falls back to headless after a warning). A real device is
// opened on a thread of its own, since asking the system for one can take a tenth of a second
// (SDL's sound drivers probe and, when they fail, wait for their device watcher to end): the first
// frame does not wait for it, and a sound played before it is there waits for it, so none is lost.
// Without worker threads (a browser page, whose audio opens in a moment) it is opened at once.

#include "engine/audio/audio_device.h"

#include <future>
#include <memory>

namespace engine {

class AudioSystem {
public:
    static AudioSystem& Get();

    // Opens the device for the run. Sources hold channels of the device they played on, so only
    // the first opening counts: false (and nothing changes) once a device is open.
    bool Open(AudioOutput output);
    // The device, opened headless if none was opened yet, with its clock brought up to the game
    // time. Shared, so that sources can give their channels back safely in whatever order things
    // are torn down at exit.
    std::shared_ptr<AudioDevice> device();
    // Moves the headless clock on by the game time that has passed since the last call.
    void FollowGameTime();

private:
    AudioSystem() = default;
    std::shared_ptr<AudioDevice> device_;
    std::future<std::unique_ptr<AudioDevice>> opening_;
    bool opened_ = false;
    double followedTime_ = 0;
};

} // namespace engine
