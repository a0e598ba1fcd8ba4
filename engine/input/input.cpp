/*
 * Routes raw pointer events into a per-frame touch list and answers touch and mouse queries from
 * it. An event passes the filter as it is queued; what the filter leaves waits in the tracker
 * until BeforeFixedSteps builds the next list, so queries between two frame starts see the same
 * touches. One static InputSystem holds the tracker, the filter and the two sets that record who
 * owns each pointer.
 */
#include "engine/input/input.h"

#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/input/touch_tracker.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr int kMousePointer = 0;

class InputSystem : public System {
public:
    void BeforeFixedSteps() override {
        tracker.BeginFrame();
        // Must follow BeginFrame, which refreshes the list. When pointer 0 is not listed the old
        // position stays, so mousePosition() still answers after a release.
        if (const Touch* mouse = Mouse()) {
            mousePosition = mouse->position;
        }
    }
    const Touch* Mouse() const {
        const auto& touches = tracker.touches();
        auto it = std::find_if(touches.begin(), touches.end(),
                               [](const Touch& touch) { return touch.fingerId == kMousePointer; });
        return it == touches.end() ? nullptr : &*it;
    }

    // Returns whether the filter took the event, keeping who owns each pointer.
    bool Filter(const PointerInput& input) {
        const bool ends = input.phase == PointerPhase::Up || input.phase == PointerPhase::Cancel;
        // A taken pointer skips the filter until its Up or Cancel, which frees the id for the next
        // press.
        if (takenPointers.contains(input.pointerId)) {
            if (ends) {
                takenPointers.erase(input.pointerId);
            }
            return true;
        }
        const bool gameHolds = gamePointers.contains(input.pointerId);
        if (!filter || !filter(input)) {
            if (input.phase == PointerPhase::Down) {
                gamePointers.insert(input.pointerId);
            } else if (ends) {
                gamePointers.erase(input.pointerId);
            }
            return false;
        }
        // The cancel goes straight to the tracker, since sending it through Filter would ask the
        // filter again.
        if (gameHolds) {
            gamePointers.erase(input.pointerId);
            tracker.Queue(
                {.pointerId = input.pointerId, .phase = PointerPhase::Cancel, .position = input.position});
        }
        // An Up or Cancel has no later events to claim. Recording it would swallow the next press
        // with the same id, such as the mouse's, which is always pointer 0.
        if (!ends) {
            takenPointers.insert(input.pointerId);
        }
        return true;
    }

    TouchTracker tracker;
    Vec2 mousePosition{};
    Input::PointerFilter filter;
    std::set<int> gamePointers;
    std::set<int> takenPointers;
};

InputSystem& Instance() {
    static InputSystem system;
    return system;
}

} // namespace

void Input::Install() {
    InputSystem& system = Instance();
    // The static system outlives a World, so pointers still held in the previous one must be
    // dropped here.
    system.tracker.Clear();
    system.mousePosition = {};
    system.gamePointers.clear();
    system.takenPointers.clear();
    World::Get().AddSystem(&system);
}

void Input::QueuePointer(int pointerId, PointerPhase phase, Vec2 position) {
    InputSystem& system = Instance();
    const PointerInput input{.pointerId = pointerId, .phase = phase, .position = position};
    if (!system.Filter(input)) {
        system.tracker.Queue(input);
    }
}

void Input::QueuePlatformPointers(const std::vector<PointerEvent>& pointers, int screenHeight) {
    for (const PointerEvent& pointer : pointers) {
        // Flips y: on a screen 1080 high, a platform y of 100 becomes 980.
        QueuePointer(pointer.id, pointer.phase,
                     {pointer.position.x, static_cast<float>(screenHeight) - pointer.position.y});
    }
}

void Input::SetPointerFilter(PointerFilter filter) {
    Instance().filter = std::move(filter);
}

int Input::touchCount() {
    return static_cast<int>(Instance().tracker.touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Instance().tracker.touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range");
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return Instance().tracker.touches();
}

bool Input::multiTouchEnabled() {
    return Instance().tracker.multiTouchEnabled();
}

void Input::SetMultiTouchEnabled(bool enabled) {
    Instance().tracker.SetMultiTouchEnabled(enabled);
}

bool Input::GetMouseButton(int button) {
    const Touch* mouse = Instance().Mouse();
    // An ended or cancelled touch stays listed for a frame, so being listed does not mean being
    // held.
    return button == 0 && mouse != nullptr && mouse->phase != TouchPhase::Ended &&
           mouse->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button) {
    const Touch* mouse = Instance().Mouse();
    // True for one frame per press, as the next BeginFrame turns Began into another phase.
    return button == 0 && mouse != nullptr && mouse->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
    const Touch* mouse = Instance().Mouse();
    return button == 0 && mouse != nullptr &&
           (mouse->phase == TouchPhase::Ended || mouse->phase == TouchPhase::Canceled);
}

Vec2 Input::mousePosition() {
    return Instance().mousePosition;
}

} // namespace engine
