#include "engine/input/input.h"

#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/input/touch_tracker.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr int kMousePointer = 0;

class InputSystem : public System {
public:
    void BeforeFixedSteps() override {
        tracker.BeginFrame();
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

    TouchTracker tracker;
    Vec2 mousePosition{};
};

InputSystem& Instance() {
    static InputSystem system;
    return system;
}

} // namespace

void Input::Install() {
    InputSystem& system = Instance();
    system.tracker.Clear();
    system.mousePosition = {};
    World::Get().AddSystem(&system);
}

void Input::QueuePointer(int pointerId, PointerPhase phase, Vec2 position) {
    Instance().tracker.Queue({.pointerId = pointerId, .phase = phase, .position = position});
}

void Input::QueuePlatformPointers(const std::vector<PointerEvent>& pointers, int screenHeight) {
    for (const PointerEvent& pointer : pointers) {
        QueuePointer(pointer.id, pointer.phase,
                     {pointer.position.x, static_cast<float>(screenHeight) - pointer.position.y});
    }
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
    return button == 0 && mouse != nullptr && mouse->phase != TouchPhase::Ended &&
           mouse->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button) {
    const Touch* mouse = Instance().Mouse();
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
