#pragma once
// Shared set-up for tests of touches on UI elements: a screen-space canvas over the default
// 720 x 1280 screen (one canvas unit is one pixel), input and the event system installed, and
// helpers that place plain graphics and play touches over frames.

#include "support/world_fixture.h"

#include "engine/input/input.h"
#include "engine/ui/graphic.h"

#include <string>

namespace testing_support {

// A graphic that draws nothing: something to touch.
class Swatch : public engine::Graphic {
    ENGINE_COMPONENT(Swatch, "Test.Swatch", engine::Graphic)
public:
    void Draw(const engine::DrawContext&) const override {}
};

class UiTest : public WorldTest {
protected:
    void SetUp() override;

    // A rectangle of `size` centred on the screen point `center`, under `parent` (the canvas when
    // null), with a Swatch on it unless `graphic` is false.
    engine::GameObject& Element(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                                engine::GameObject* parent = nullptr, bool graphic = true);
    // A rectangle stretched over the whole canvas, drawn over everything before it.
    engine::GameObject& FullScreen(const std::string& name);

    // Each runs one frame after queuing its pointer event.
    void Press(engine::Vec2 at, int pointer = 1);
    void MoveTo(engine::Vec2 at, int pointer = 1);
    void Release(engine::Vec2 at, int pointer = 1);
    void Cancel(int pointer = 1);
    // Press, then release at the same point.
    void Tap(engine::Vec2 at, int pointer = 1);

    engine::GameObject* canvas = nullptr;
};

} // namespace testing_support
