#include "platform/skeleton/animation_state.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::skeleton {
namespace {

// Absorbs rounding in the sum of frame deltas, as routine waits do.
constexpr double kTimeTolerance = 1e-6;

// Counts the ends the entry's time has passed; true when there is at least one new one. A looping
// animation of no length ends at every update.
bool CountEnds(TrackEntry& entry) {
    const double played = entry.trackTime + kTimeTolerance;
    if (!entry.loop || !(entry.animationEnd > 0.0f)) {
        if (played < entry.animationEnd) {
            return false;
        }
        ++entry.completions;
        return true;
    }
    // In double and clamped, so that the conversion stays defined for any time and length.
    const double ends = std::min(std::floor(played / entry.animationEnd), 1e18);
    const auto passed = static_cast<std::int64_t>(ends);
    if (passed <= entry.completions) {
        return false;
    }
    entry.completions = passed;
    return true;
}

} // namespace

void AnimationLength::Reflect(engine::StructBuilder<AnimationLength>& s) {
    s.Field("name", &AnimationLength::name);
    s.Field("duration", &AnimationLength::duration);
}

AnimationState::AnimationState(std::vector<AnimationLength> animations) : animations_(std::move(animations)) {
}

void AnimationState::SetSkeletonData(std::vector<AnimationLength> animations) {
    animations_ = std::move(animations);
    tracks_.clear();
}

const AnimationLength* AnimationState::FindAnimation(std::string_view name) const {
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [name](const AnimationLength& a) { return a.name == name; });
    return it == animations_.end() ? nullptr : &*it;
}

bool AnimationState::HasAnimation(std::string_view name) const {
    return FindAnimation(name) != nullptr;
}

std::shared_ptr<const TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view name,
                                                               bool loop) {
    const AnimationLength* animation = FindAnimation(name);
    if (animation == nullptr || trackIndex < 0) {
        engine::Log::Error("Skeleton: no animation \"" + std::string(name) + "\" for track " +
                           std::to_string(trackIndex));
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(trackIndex);
    if (tracks_.size() <= index) {
        tracks_.resize(index + 1);
    }
    tracks_[index] = std::make_shared<TrackEntry>(TrackEntry{.trackIndex = trackIndex,
                                                             .animationName = animation->name,
                                                             .loop = loop,
                                                             .animationEnd = animation->duration,
                                                             .trackTime = 0.0,
                                                             .completions = 0});
    return tracks_[index];
}

std::shared_ptr<const TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<std::size_t>(trackIndex)];
}

void AnimationState::Update(float delta) {
    if (!(delta >= 0.0f)) {
        return; // time never runs backwards (nor becomes NaN) for a skeleton
    }
    // Kept alive here: a listener may replace the entries it is told about.
    std::vector<std::shared_ptr<TrackEntry>> completed;
    for (const std::shared_ptr<TrackEntry>& entry : tracks_) {
        if (!entry || (!entry->loop && entry->completions > 0)) {
            continue; // no track, or a one-shot animation held at its end
        }
        entry->trackTime += delta;
        if (CountEnds(*entry)) {
            completed.push_back(entry);
        }
    }
    const auto listeners = completeListeners_;
    for (const std::shared_ptr<TrackEntry>& entry : completed) {
        for (const auto& listener : listeners) {
            engine::GuardedCall("an animation's completion listener", [&] { listener.second(*entry); });
        }
    }
}

CompleteListenerId AnimationState::AddCompleteListener(std::function<void(const TrackEntry&)> listener) {
    completeListeners_.emplace_back(++lastListenerId_, std::move(listener));
    return lastListenerId_;
}

void AnimationState::RemoveCompleteListener(CompleteListenerId id) {
    std::erase_if(completeListeners_, [id](const auto& entry) { return entry.first == id; });
}

} // namespace platform::skeleton
