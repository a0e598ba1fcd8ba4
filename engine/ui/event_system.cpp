#include "engine/ui/event_system.h"

#include "engine/core/guarded_call.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene2d/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system_handlers.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

bool Usable(const Component& component) {
    return component.IsAlive() && component.IsActiveAndEnabled();
}

template <class Handler> bool Handles(const GameObject& object) {
    for (Handler* handler : object.GetComponents<Handler>()) {
        // The handler interfaces do not derive from Component, so this casts across to the
        // component side of the same object. A handler that is no Component would make the
        // reference cast throw.
        if (Usable(*dynamic_cast<Component*>(handler))) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest ancestor that takes events of this kind; null if none.
template <class Handler> GameObject* HandlerAbove(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) {
        return nullptr;
    }
    for (Transform* node = &object->transform(); node != nullptr; node = node->parent()) {
        // An object whose handlers are all disabled is passed over, and the search goes on to its
        // parent.
        if (Handles<Handler>(node->gameObject())) {
            return &node->gameObject();
        }
    }
    return nullptr;
}

// Gives the event to every component of the object that takes it, each through the guard; false
// if none did.
template <class Handler, class Call> bool Send(const Ref<GameObject>& target, const char* event, Call call) {
    GameObject* object = target.Lock();
    if (object == nullptr) {
        return false;
    }
    bool handled = false;
    for (Handler* handler : object->GetComponents<Handler>()) {
        const Component* component = dynamic_cast<Component*>(handler);
        if (Usable(*component)) {
            GuardedCall([&] { return component->GetType().fullName + "." + event; }, [&] { call(*handler); });
            handled = true;
        }
    }
    return handled;
}

bool IsUnder(const GameObject& object, const GameObject& root) {
    return object.transform().IsChildOf(root.transform());
}

class EventSystemImpl : public System {
public:
    // Touches are hit-tested against the canvases as they are now, also in runs that draw nothing
    // (where no render system brings them up to date).
    void BeforeFixedSteps() override { UpdateScreenCanvases(); }
    void BeforeUpdate() override;
    void Reset() {
        pointers.clear();
        captureRoot.Reset();
        onPressOutside = nullptr;
    }
    Graphic* Raycast(Vec2 point, bool respectCapture) const;

    std::map<int, PointerEventData> pointers;
    Ref<GameObject> captureRoot;
    std::function<void()> onPressOutside;
    float dragThreshold = 10.0f;

private:
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled);
    void Follow(PointerEventData& data, const Touch& touch);
    void Scroll(const WheelInput& wheel) const;
};

EventSystemImpl& Instance() {
    static EventSystemImpl system;
    return system;
}

Graphic* EventSystemImpl::Raycast(Vec2 point, bool respectCapture) const {
    // Once the capturing object is destroyed the reference locks to null, so the capture lapses
    // without a release and every graphic counts again.
    const GameObject* root = respectCapture ? captureRoot.Lock() : nullptr;
    const std::vector<Graphic*> graphics = GraphicsInDrawOrder();
    // Walks from the last drawn to the first, so the first match is the top-most; graphics that
    // take no touches are looked through.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* graphic = *it;
        if (root != nullptr && !IsUnder(graphic->gameObject(), *root)) {
            continue;
        }
        if (graphic->TakesTouches() && graphic->GetScreenQuad().Contains(point)) {
            return graphic;
        }
    }
    return nullptr;
}

void EventSystemImpl::Follow(PointerEventData& data, const Touch& touch) {
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    Graphic* hit = Raycast(touch.position, true);
    data.pointerCurrentRaycast = hit != nullptr ? &hit->gameObject() : nullptr;
}

void EventSystemImpl::Press(PointerEventData& data) {
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    if (captureRoot && !data.pointerCurrentRaycast) {
        // The press is spent on ending the capture; the callback may release it or capture anew.
        std::function<void()> outside = onPressOutside;
        if (outside) {
            GuardedCall("the callback of a touch capture", outside);
        }
        return;
    }
    GameObject* target = data.pointerCurrentRaycast.Lock();
    data.rawPointerPress = target;
    Ref<GameObject> pressed = HandlerAbove<IPointerDownHandler>(target);
    Send<IPointerDownHandler>(pressed, "OnPointerDown",
                              [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) {
        pressed = HandlerAbove<IPointerClickHandler>(target);
    }
    data.pointerPress = pressed;
    data.pointerDrag = HandlerAbove<IDragHandler>(target);
    Send<IInitializePotentialDragHandler>(
        data.pointerDrag, "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystemImpl::Move(PointerEventData& data) {
    if (!data.pointerDrag) {
        return;
    }
    if (!data.dragging && (data.position - data.pressPosition).Length() >= dragThreshold) {
        data.dragging = true;
        Send<IBeginDragHandler>(data.pointerDrag, "OnBeginDrag",
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        if (!(data.pointerPress == data.pointerDrag)) {
            Send<IPointerUpHandler>(data.pointerPress, "OnPointerUp",
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    if (data.dragging && !(data.delta == Vec2{})) {
        Send<IDragHandler>(data.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystemImpl::Release(PointerEventData& data, bool cancelled) {
    Send<IPointerUpHandler>(data.pointerPress, "OnPointerUp",
                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    const Ref<GameObject> clickHandler =
        HandlerAbove<IPointerClickHandler>(data.pointerCurrentRaycast.Lock());
    if (!cancelled && data.eligibleForClick && data.pointerPress && data.pointerPress == clickHandler) {
        Send<IPointerClickHandler>(data.pointerPress, "OnPointerClick",
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        Send<IEndDragHandler>(data.pointerDrag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

void EventSystemImpl::Scroll(const WheelInput& wheel) const {
    Graphic* hit = Raycast(wheel.position, true);
    PointerEventData data;
    data.position = wheel.position;
    data.scrollDelta = wheel.delta;
    data.pointerCurrentRaycast = hit != nullptr ? &hit->gameObject() : nullptr;
    const Ref<GameObject> target = HandlerAbove<IScrollHandler>(data.pointerCurrentRaycast.Lock());
    Send<IScrollHandler>(target, "OnScroll", [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystemImpl::BeforeUpdate() {
    for (const WheelInput& wheel : Input::wheels()) {
        Scroll(wheel);
    }
    const std::vector<Touch> touches = Input::touches();
    std::erase_if(pointers, [&](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& touch) { return touch.fingerId == entry.first; });
    });
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            PointerEventData data;
            data.pointerId = touch.fingerId;
            Follow(data, touch);
            Press(data);
            pointers[touch.fingerId] = data;
            continue;
        }
        auto it = pointers.find(touch.fingerId);
        if (it == pointers.end()) {
            continue;
        }
        // Handlers run in between; the map entry is written back only when they are done.
        PointerEventData data = it->second;
        Follow(data, touch);
        Move(data);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Release(data, touch.phase == TouchPhase::Canceled);
            pointers.erase(touch.fingerId);
        } else {
            pointers[touch.fingerId] = data;
        }
    }
}

} // namespace

void EventSystem::Install() {
    EventSystemImpl& system = Instance();
    // The drag threshold is not part of the reset and keeps its value.
    system.Reset();
    World::Get().AddSystem(&system);
}

float EventSystem::pixelDragThreshold() {
    return Instance().dragThreshold;
}

void EventSystem::SetPixelDragThreshold(float pixels) {
    // At 0 a press on something draggable becomes a drag in the next frame, even if the finger has
    // not moved.
    Instance().dragThreshold = std::max(0.0f, pixels);
}

Graphic* EventSystem::RaycastTopmost(Vec2 screenPoint) {
    return Instance().Raycast(screenPoint, true);
}

void EventSystem::CaptureTouches(GameObject& root, std::function<void()> onPressOutside) {
    Instance().captureRoot = &root;
    Instance().onPressOutside = std::move(onPressOutside);
}

void EventSystem::ReleaseTouches(const GameObject& root) {
    EventSystemImpl& system = Instance();
    // A former holder releasing late must not end a capture that another object has since taken
    // over.
    if (system.captureRoot.Lock() == &root) {
        system.captureRoot.Reset();
        system.onPressOutside = nullptr;
    }
}

bool EventSystem::ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint, Vec2& local) {
    Canvas* canvas = nullptr;
    for (const Transform* node = &rect; node != nullptr && canvas == nullptr; node = node->parent()) {
        for (Canvas* found : node->gameObject().GetComponents<Canvas>()) {
            if (found->IsActiveAndEnabled()) {
                canvas = found;
                break;
            }
        }
    }
    if (canvas == nullptr) {
        return false;
    }
    // Outside world-space mode the screen point is used as the world point unchanged, so there one
    // world unit is one screen pixel.
    Vec3 world{screenPoint.x, screenPoint.y, 0.0f};
    if (canvas->rootCanvas().renderMode == RenderMode::WorldSpace) {
        const Camera* camera = Camera::main();
        if (camera == nullptr) {
            return false;
        }
        world = camera->ScreenToWorldPoint(world);
    }
    local = rect.InverseTransformPoint(world).XY();
    return true;
}

} // namespace engine
