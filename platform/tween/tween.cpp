#include "platform/tween/tween.h"

#include "engine/core/guarded_call.h"
#include "engine/core/system.h"
#include "engine/core/world.h"

#include <map>
#include <vector>

namespace platform::tween {
namespace {

enum class Axis { X, Y };

struct TweenState {
    engine::Ref<engine::Transform> target;
    Axis axis = Axis::X;
    float start = 0.0f;
    float end = 0.0f;
    float duration = 0.0f;
    double elapsed = 0.0;
    Ease ease = kDefaultEase;
    std::function<void()> onComplete;
};

// Reads the whole position and changes one component, so an X and a Y tween can run on one target
// without undoing each other.
void Write(engine::Transform& target, Axis axis, float value) {
    engine::Vec3 position = target.localPosition();
    (axis == Axis::X ? position.x : position.y) = value;
    target.SetLocalPosition(position);
}

class TweenSystem : public engine::System {
public:
    // Ordered by id, that is by start: tweens on one target write in the order they began.
    std::map<TweenId, TweenState> running;
    // Incremented before use, so the first id is 1. KillAll does not reset it, which keeps an old
    // handle from reaching a later tween.
    TweenId lastId = 0;

    void BeforeUpdate() override {
        // Time is asked for only while something moves, so a screen at rest stays at rest.
        if (!running.empty()) {
            Advance(engine::World::Get().deltaTime());
        }
    }

    // Removes the tween first, so that a callback may start, kill or complete any tween.
    void Finish(TweenId id) {
        auto it = running.find(id);
        if (it == running.end()) {
            return;
        }
        TweenState state = std::move(it->second);
        running.erase(it);
        if (engine::Transform* target = state.target.Lock()) {
            Write(*target, state.axis, state.end);
            if (state.onComplete) {
                engine::GuardedCall("a tween's completion callback", state.onComplete);
            }
        }
    }

private:
    void Advance(float delta) {
        // The ids are copied first because a callback run by Finish may add or remove tweens. One
        // it starts waits for the next pass, and one it kills is caught by the lookup below.
        std::vector<TweenId> ids;
        ids.reserve(running.size());
        for (const auto& entry : running) {
            ids.push_back(entry.first);
        }
        for (TweenId id : ids) {
            auto it = running.find(id);
            if (it == running.end()) {
                continue;
            }
            TweenState& state = it->second;
            engine::Transform* target = state.target.Lock();
            if (target == nullptr) {
                running.erase(it);
                continue;
            }
            state.elapsed += delta;
            // A duration that is not positive (NaN included) arrives at once. The tolerance absorbs
            // rounding in the sum of frame deltas, as routine waits do.
            if (!(state.duration > 0.0f) || state.elapsed >= state.duration - 1e-6) {
                // Finish erases the entry, so state must not be touched after this call.
                Finish(id);
                continue;
            }
            // Interpolates from the stored start instead of adding steps, so rounding does not
            // build up: from 10 to 30 at progress 0.25 gives 15.
            const float progress = Evaluate(state.ease, static_cast<float>(state.elapsed / state.duration));
            Write(*target, state.axis, state.start + (state.end - state.start) * progress);
        }
    }
};

TweenSystem& System() {
    static TweenSystem system;
    return system;
}

TweenState* Find(TweenId id) {
    auto& running = System().running;
    auto it = running.find(id);
    return it == running.end() ? nullptr : &it->second;
}

Tween Start(engine::Transform& target, Axis axis, float endValue, float duration) {
    TweenSystem& system = System();
    // Adding is idempotent; a fresh world has forgotten the systems of the last one.
    engine::World::Get().AddSystem(&system);
    // The start value is taken now, not at the first advance, so a move of the target along this
    // axis in between is overwritten.
    const engine::Vec3 position = target.localPosition();
    const TweenId id = ++system.lastId;
    system.running.emplace(id, TweenState{.target = engine::Ref<engine::Transform>(target),
                                          .axis = axis,
                                          .start = axis == Axis::X ? position.x : position.y,
                                          .end = endValue,
                                          .duration = duration,
                                          .elapsed = 0.0,
                                          .ease = kDefaultEase,
                                          .onComplete = {}});
    return Tween(id);
}

} // namespace

bool Tween::IsActive() const {
    const TweenState* state = Find(id_);
    return state != nullptr && state->target.IsAlive();
}

// Leaves the target where it is: no end value is written and no callback runs.
void Tween::Kill() {
    System().running.erase(id_);
}

// Jumps to the end value and runs the callback within this call, not at the next update.
void Tween::Complete() {
    System().Finish(id_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* state = Find(id_)) {
        state->ease = ease;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* state = Find(id_)) {
        state->onComplete = std::move(callback);
    }
    return *this;
}

Tween DOLocalMoveX(engine::Transform& target, float endValue, float duration) {
    return Start(target, Axis::X, endValue, duration);
}

Tween DOLocalMoveY(engine::Transform& target, float endValue, float duration) {
    return Start(target, Axis::Y, endValue, duration);
}

namespace Tweens {

std::size_t ActiveCount() {
    std::size_t count = 0;
    for (const auto& entry : System().running) {
        // A tween whose target has died stays in the map until the next advance, so it is left out
        // here, as in IsActive.
        if (entry.second.target.IsAlive()) {
            ++count;
        }
    }
    return count;
}

void KillAll() {
    System().running.clear();
}

} // namespace Tweens

} // namespace platform::tween
