#pragma once
// A custom scroll view on a real scroll rectangle, built the way a scene builds it: a screen
// canvas (one canvas unit is one pixel), input and the event system installed, the view in the
// middle of the screen with a touchable graphic, the content sized to the whole list, inactive
// templates, and the scroll rectangle's value change bound to OnValueChanged by name.

#include "support/world_fixture.h"

#include "engine/ui/graphic.h"
#include "framework/scroll/custom_scroll_view.h"

#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace TOOLS::scroll_test {

// A graphic that draws nothing: something for a finger to press.
class ScrollSwatch : public engine::Graphic {
    ENGINE_COMPONENT(ScrollSwatch, "Test.ScrollSwatch", engine::Graphic)
public:
    void Draw(const engine::DrawContext&) const override {}
};

// Remembers the entry it shows, and writes every refresh into a shared log as "name:index".
class RecordingScrollItem : public CustomScrollItem {
    ENGINE_COMPONENT(RecordingScrollItem, "Test.RecordingScrollItem", CustomScrollItem)
public:
    std::int32_t shown = -1;
    void RefreshItem(std::int32_t index) override;
    static std::vector<std::string>& Log();
};

struct ListSetup {
    ScrollType type = ScrollType::up_down;
    std::vector<float> heads; // sizes along the axis
    std::int32_t placeholders = 3;
    float blank = 50.0f;
    std::int32_t loops = 1;
    std::vector<float> tails;
    float viewLength = 300.0f; // the view's size along the axis; across it is 200
};

// Placeholders of 50 and a view 300 long.
inline ListSetup List(ScrollType type, std::vector<float> heads, std::int32_t placeholders,
                      std::int32_t loops, std::vector<float> tails) {
    ListSetup setup;
    setup.type = type;
    setup.heads = std::move(heads);
    setup.placeholders = placeholders;
    setup.loops = loops;
    setup.tails = std::move(tails);
    return setup;
}

// The entries first .. first + count - 1.
inline std::vector<std::int32_t> Entries(std::int32_t first, std::int32_t count) {
    std::vector<std::int32_t> run(static_cast<std::size_t>(count));
    std::iota(run.begin(), run.end(), first);
    return run;
}

class CustomScrollTest : public testing_support::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // World::Reset crashes on a routine that is still waiting when its owner goes (it destroys
    // the owner's stopped routine a second time), so tests let the init-over routine end first.
    void FinishRoutines();

    // Makes the view; the list is built in the next frame (Start).
    CustomScrollView& Make(const ListSetup& setup);
    // Make and one frame: built, and laid out.
    CustomScrollView& Build(const ListSetup& setup);

    bool Vertical() const { return setup_.type == ScrollType::down_up || setup_.type == ScrollType::up_down; }
    // The content's anchored position along the axis.
    float P() const;
    void SetP(float p);
    // The entries of the placeholders that hold a loop item, lowest first; each loop item is
    // checked to show the entry of its placeholder.
    std::vector<std::int32_t> Window() const;
    std::vector<std::string> ChildNames(const engine::Transform& parent) const;

    engine::GameObject* canvas = nullptr;
    engine::GameObject* view = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    CustomScrollView* list = nullptr;

private:
    engine::GameObject& Template(const std::string& name, engine::Vec2 size, bool item);
    ListSetup setup_{};
};

} // namespace TOOLS::scroll_test
