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
        keys.BeginFrame();
        wheels.swap(queuedWheels);
        queuedWheels.clear();
        text.swap(queuedText);
        queuedText.clear();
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
    KeyTracker keys;
    std::vector<WheelInput> wheels;
    std::vector<WheelInput> queuedWheels;
    std::string text;
    std::string queuedText;
    Vec2 mousePosition{};
    Input::PointerFilter filter;
    Input::KeyFilter keyFilter;
    Input::WheelFilter wheelFilter;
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
    system.tracker.Clear();
    system.keys.Clear();
    system.wheels.clear();
    system.queuedWheels.clear();
    system.text.clear();
    system.queuedText.clear();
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

void Input::QueuePlatformEvents(const PlatformEvents& events, int screenHeight) {
    const auto flip = [screenHeight](PixelPoint p) {
        return Vec2{p.x, static_cast<float>(screenHeight) - p.y};
    };
    for (const PointerEvent& pointer : events.pointers) {
        QueuePointer(pointer.id, pointer.phase, flip(pointer.position));
    }
    for (const KeyEvent& key : events.keys) {
        QueueKey(key);
    }
    QueueText(events.text);
    for (const WheelEvent& wheel : events.wheels) {
        QueueWheel({.position = flip(wheel.position), .delta = {wheel.dx, wheel.dy}});
    }
}

void Input::SetPointerFilter(PointerFilter filter) {
    Instance().filter = std::move(filter);
}

void Input::SetKeyFilter(KeyFilter filter) {
    Instance().keyFilter = std::move(filter);
}

void Input::SetWheelFilter(WheelFilter filter) {
    Instance().wheelFilter = std::move(filter);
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

void Input::QueueKey(KeyEvent event) {
    InputSystem& system = Instance();
    if (event.down && system.keyFilter && system.keyFilter(event)) {
        return;
    }
    system.keys.Queue(event);
}

bool Input::GetKey(Key key) {
    return Instance().keys.Held(key);
}

bool Input::GetKeyDown(Key key) {
    return Instance().keys.PressedThisFrame(key);
}

bool Input::AnyKeyDown() {
    return Instance().keys.AnyPressedThisFrame();
}

bool Input::GetKeyUp(Key key) {
    return Instance().keys.ReleasedThisFrame(key);
}

bool Input::ControlHeld() {
    return GetKey(Key::LeftCtrl) || GetKey(Key::RightCtrl);
}

void Input::QueueWheel(WheelInput wheel) {
    InputSystem& system = Instance();
    if (system.wheelFilter && system.wheelFilter(wheel)) {
        return;
    }
    system.queuedWheels.push_back(wheel);
}

void Input::QueueText(std::string_view text) {
    Instance().queuedText += text;
}

const std::string& Input::typedText() {
    return Instance().text;
}

const std::vector<WheelInput>& Input::wheels() {
    return Instance().wheels;
}

Vec2 Input::mouseScrollDelta() {
    Vec2 sum{};
    for (const WheelInput& wheel : Instance().wheels) {
        sum = sum + wheel.delta;
    }
    return sum;
}

} // namespace engine
