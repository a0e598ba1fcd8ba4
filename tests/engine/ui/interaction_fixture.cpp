#include "interaction_fixture.h"

#include "engine/scene2d/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace testing_support {

using namespace engine;

void UiTest::SetUp() {
    WorldTest::SetUp();
    RegisterType<Swatch>();
    Input::Install();
    EventSystem::Install();
    canvas = &GameObject::Create("Canvas", GameObject::Kind::Rect);
    canvas->AddComponent<Canvas>();
}

GameObject& UiTest::Element(const std::string& name, Vec2 center, Vec2 size, GameObject* parent,
                            bool graphic) {
    GameObject& object = GameObject::Create(name, GameObject::Kind::Rect);
    object.transform().SetParent(&(parent != nullptr ? *parent : *canvas).transform(), false);
    object.rectTransform()->sizeDelta = size;
    // Set after parenting and in screen points, so a nested element also lands on `center` instead
    // of being offset by its parent.
    object.transform().SetPosition({center.x, center.y, 0});
    if (graphic) {
        object.AddComponent<Swatch>();
    }
    return object;
}

GameObject& UiTest::FullScreen(const std::string& name) {
    GameObject& object = Element(name, {0, 0}, {0, 0});
    RectTransform& rect = *object.rectTransform();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    // Clears the offset that Element's placement at the screen's corner left behind; with it, the
    // stretched rectangle would not line up with the canvas.
    rect.anchoredPosition3D = {};
    return object;
}

void UiTest::Press(Vec2 at, int pointer) {
    Input::QueuePointer(pointer, PointerPhase::Down, at);
    Frames(1);
}

void UiTest::MoveTo(Vec2 at, int pointer) {
    Input::QueuePointer(pointer, PointerPhase::Move, at);
    Frames(1);
}

void UiTest::Release(Vec2 at, int pointer) {
    Input::QueuePointer(pointer, PointerPhase::Up, at);
    Frames(1);
}

void UiTest::Cancel(int pointer) {
    Input::QueuePointer(pointer, PointerPhase::Cancel, {});
    Frames(1);
}

void UiTest::Tap(Vec2 at, int pointer) {
    Press(at, pointer);
    Release(at, pointer);
}

} // namespace testing_support
