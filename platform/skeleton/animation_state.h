#pragma once
// The skeletal animation stand-in's animation state: numbered tracks, each playing one animation
// of the skeleton's data, once or looping, with a notification each time an animation completes.
// There is no skeleton to pose, so an animation is only its name and its length. Main thread only.

#include "engine/core/serial.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::skeleton {

// One animation of a skeleton's data.
struct AnimationLength {
    std::string name;
    float duration = 0.0f; // seconds
    static void Reflect(engine::StructBuilder<AnimationLength>& s);
};

// What plays on a track; replaced, not changed, when the track gets another animation.
struct TrackEntry {
    int trackIndex = 0;
    std::string animationName;
    bool loop = false;
    float animationEnd = 0.0f; // the animation's length
    double trackTime = 0.0;    // seconds played
    std::int64_t completions =
        0; // ends reached: once for a one-shot animation, each loop's for a looping one
};

using CompleteListenerId = std::uint64_t;

class AnimationState {
public:
    explicit AnimationState(std::vector<AnimationLength> animations = {});

    // Replaces what plays on the track, from its start. Null, with an error line and the track left
    // as it was, when the skeleton has no animation of that name or the index is negative.
    std::shared_ptr<const TrackEntry> SetAnimation(int trackIndex, std::string_view name, bool loop);
    // Null when nothing plays on the track.
    std::shared_ptr<const TrackEntry> GetCurrent(int trackIndex) const;
    // Replaces the skeleton's animations and empties every track; the listeners stay.
    void SetSkeletonData(std::vector<AnimationLength> animations);

    // Advances every track. A one-shot animation completes once, when it reaches its end, and then
    // holds there; a looping one completes at the end of each loop, at most once per update.
    // Completions are told in track order after all tracks have advanced; a listener may set
    // animations, which then start playing at the next update.
    void Update(float delta);

    CompleteListenerId AddCompleteListener(std::function<void(const TrackEntry&)> listener);
    void RemoveCompleteListener(CompleteListenerId id);

    bool HasAnimation(std::string_view name) const;

private:
    const AnimationLength* FindAnimation(std::string_view name) const;

    std::vector<AnimationLength> animations_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<std::pair<CompleteListenerId, std::function<void(const TrackEntry&)>>> completeListeners_;
    CompleteListenerId lastListenerId_ = 0;
};

} // namespace platform::skeleton
