#pragma once
// Animator: plays animation clips on its object. Each clip is a state named like the clip;
// Play(name) starts a state from its beginning, and the animator samples it after every frame's
// updates (LateUpdate), so what it animates wins over what Update wrote. A state started during a
// frame shows its first pose in that frame and advances from the next one. A clip that does not
// loop holds its last pose; its normalised time goes on past 1, as a looping clip's counts loops.

#include "engine/core/component.h"
#include "engine/ui/animator_clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    // Time in the state over the clip's length.
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator, "engine.Animator", Component)
public:
    static void Reflect(TypeBuilder<Animator>& t);

    std::vector<std::shared_ptr<AnimationClip>> clips;
    // Played when the animator is enabled with no state running; empty for none.
    std::string defaultState;
    float speed = 1.0f;

    // Starts the state at `normalizedTime` of its clip. An unknown name logs a warning and
    // changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    bool HasState(std::string_view stateName) const;
    // An empty name when no state has been played.
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

    // The clip of a state, null if there is none.
    const AnimationClip* FindClip(std::string_view name) const;
    // Seconds; 0 for an unknown clip.
    float GetClipLength(std::string_view name) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    // For listeners bound in scene data: one string argument.
    void PlayState(std::string stateName) { Play(stateName); }
    void Sample() const;
    bool PlayedOut() const;
    float CurrentTime() const;

    std::shared_ptr<AnimationClip> current_;
    float time_ = 0.0f;
    std::uint64_t startFrame_ = 0;
    // Game time of the last advance of time_.
    double advancedAt_ = 0.0;
};

} // namespace engine
