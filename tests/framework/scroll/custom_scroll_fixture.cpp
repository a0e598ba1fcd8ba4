#include "custom_scroll_fixture.h"

#include "engine/input/input.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/adapt/rect_preset_math.h"
#include "framework/scroll/scroll_window_layout.h"
#include "platform/tween/tween.h"

#include <numeric>

namespace TOOLS::scroll_test {

void RecordingScrollItem::RefreshItem(std::int32_t index) {
    shown = index;
    // The name is that of the live object, so a refresh of the first loop item to entry 6 is
    // logged as "loop_0:6".
    Log().push_back(gameObject().Name() + ":" + std::to_string(index));
}

std::vector<std::string>& RecordingScrollItem::Log() {
    // The static log outlives a single test, so SetUp clears it; otherwise a test would also see
    // the refreshes of earlier ones.
    static std::vector<std::string> log;
    return log;
}

void CustomScrollTest::SetUp() {
    WorldTest::SetUp();
    engine::RegisterType<ScrollSwatch>();
    engine::RegisterType<RecordingScrollItem>();
    engine::Input::Install();
    engine::EventSystem::Install();
    RecordingScrollItem::Log().clear();
    canvas = &engine::GameObject::Create("Canvas", engine::GameObject::Kind::Rect);
    canvas->AddComponent<engine::Canvas>();
}

void CustomScrollTest::TearDown() {
    FinishRoutines();
    // Tweens that a test left running, such as a scroll cut short, are killed before the world
    // that holds their targets is torn down.
    platform::tween::Tweens::KillAll();
    WorldTest::TearDown();
}

void CustomScrollTest::FinishRoutines() {
    Frames(1);
}

engine::GameObject& CustomScrollTest::Template(const std::string& name, engine::Vec2 size, bool item) {
    engine::GameObject& object = engine::GameObject::Create(name, engine::GameObject::Kind::Rect);
    // Switched off before the item component is added, so the component never sits on an active
    // template.
    object.SetActive(false);
    object.transform().SetParent(&canvas->transform(), false);
    object.rectTransform()->sizeDelta = size;
    if (item) {
        object.AddComponent<RecordingScrollItem>();
    }
    return object;
}

CustomScrollView& CustomScrollTest::Make(const ListSetup& setup) {
    // Stored first because Vertical() reads the type from it, and sized, P and SetP all depend on
    // Vertical().
    setup_ = setup;
    // Puts a length on the scroll axis and 200 across it: 50 becomes {200, 50} in a vertical list
    // and {50, 200} in a horizontal one.
    const auto sized = [&](float length) {
        return Vertical() ? engine::Vec2{200.0f, length} : engine::Vec2{length, 200.0f};
    };
    view = &engine::GameObject::Create("View", engine::GameObject::Kind::Rect);
    view->transform().SetParent(&canvas->transform(), false);
    engine::RectTransform& viewRect = *view->rectTransform();
    viewRect.sizeDelta = sized(setup.viewLength);
    // Authored with the pivot that construction gives it, so that the view stays where it is: its
    // middle in the middle of the screen.
    viewRect.pivot = *PivotPresetFor(ScrollLayoutFor(setup.type)->pivot);
    const engine::Vec2 size = viewRect.sizeDelta;
    // The position is that of the pivot, so it is shifted from the screen's middle by the pivot's
    // distance from the view's middle. With pivot (0.5, 1) and size 200 by 300 the pivot goes to y
    // = 640 + 0.5 * 300 = 790, and the view spans 490 to 790.
    view->transform().SetPosition(
        {360.0f + (viewRect.pivot.x - 0.5f) * size.x, 640.0f + (viewRect.pivot.y - 0.5f) * size.y, 0.0f});
    view->AddComponent<ScrollSwatch>();

    engine::GameObject& contentObject = engine::GameObject::Create("Content", engine::GameObject::Kind::Rect);
    contentObject.transform().SetParent(&view->transform(), false);
    content = contentObject.rectTransform();
    // Heads, placeholders and tails lie end to end: 80 + 1000 * 50 + 60 = 50140 for the list of
    // the drag test. Loop items add nothing, since they sit inside placeholders.
    const float total = std::accumulate(setup.heads.begin(), setup.heads.end(), 0.0f) +
                        setup.blank * static_cast<float>(setup.placeholders) +
                        std::accumulate(setup.tails.begin(), setup.tails.end(), 0.0f);
    // Across the axis the content stretches with the view.
    content->sizeDelta = Vertical() ? engine::Vec2{0.0f, total} : engine::Vec2{total, 0.0f};

    scroll = &view->AddComponent<engine::ScrollRect>();
    scroll->content = engine::Ref<engine::RectTransform>(content);
    // Without inertia the content does not coast on after a finger lifts, so the position does not
    // depend on leftover speed.
    scroll->inertia = false;

    // Every field must be filled in before the next frame, because the list is built from them
    // then.
    list = &view->AddComponent<CustomScrollView>();
    list->scrollType = setup.type;
    list->scrollRect = engine::Ref<engine::ScrollRect>(scroll);
    // The blank has no RecordingScrollItem, so a placeholder itself never writes to the log.
    list->blankItem = engine::Ref<engine::GameObject>(Template("Blank", sized(setup.blank), false));
    list->totalBlankItemCount = setup.placeholders;
    for (std::size_t i = 0; i < setup.heads.size(); ++i) {
        list->headItemPrefabs.emplace_back(Template("Head" + std::to_string(i), sized(setup.heads[i]), true)
                                               .GetComponent<CustomScrollItem>());
    }
    // Loop templates have the size of a placeholder, so an item fills the one it sits in. The
    // templates are named Loop0, Loop1 and so on; the live items appear in tests as loop_0,
    // loop_1.
    for (std::int32_t i = 0; i < setup.loops; ++i) {
        list->loopItemPrefabs.emplace_back(
            Template("Loop" + std::to_string(i), sized(setup.blank), true).GetComponent<CustomScrollItem>());
    }
    for (std::size_t i = 0; i < setup.tails.size(); ++i) {
        list->tailItemPrefabs.emplace_back(Template("Tail" + std::to_string(i), sized(setup.tails[i]), true)
                                               .GetComponent<CustomScrollItem>());
    }
    // The method is found by its name in a string, so a renamed OnValueChanged would still compile
    // here.
    scroll->onValueChanged.persistent.push_back(
        {.target = engine::Ref<engine::Object>(list), .method = "OnValueChanged", .argument = std::nullopt});
    return *list;
}

CustomScrollView& CustomScrollTest::Build(const ListSetup& setup) {
    Make(setup);
    Frames(1);
    return *list;
}

float CustomScrollTest::P() const {
    // The value is signed: moving away from the start makes it grow for up_down and right_left,
    // and fall for down_up and left_right.
    return Vertical() ? content->anchoredPosition().y : content->anchoredPosition().x;
}

void CustomScrollTest::SetP(float p) {
    const engine::Vec2 now = content->anchoredPosition();
    // Only the scroll axis changes. The window follows once the scroll rectangle has announced the
    // move, so a frame has to run before Window() is read.
    content->SetAnchoredPosition(Vertical() ? engine::Vec2{now.x, p} : engine::Vec2{p, now.y});
}

std::vector<std::int32_t> CustomScrollTest::Window() const {
    std::vector<std::int32_t> shown;
    for (std::int32_t i = 0; i < list->GetBlankItemsCount(); ++i) {
        // Slots count the heads first: with two heads, entry 6 is slot 8.
        const engine::RectTransform& placeholder = *list->GetItem(list->GetHeadItemsCount() + i);
        for (engine::Transform* child : placeholder.children()) {
            const auto* item = child->gameObject().GetComponent<RecordingScrollItem>();
            // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns
            // a value.
            EXPECT_EQ(item->shown, i)
                << "loop item " << child->gameObject().Name() << " in placeholder " << i;
            // Added once per child, so two loop items in one placeholder give a repeated entry and
            // fail a comparison with Entries().
            shown.push_back(i);
        }
    }
    return shown;
}

std::vector<std::string> CustomScrollTest::ChildNames(const engine::Transform& parent) const {
    std::vector<std::string> names;
    // Direct children only: loop items inside placeholders do not appear among the names of the
    // content's children.
    for (const engine::Transform* child : parent.children()) {
        names.push_back(child->gameObject().Name());
    }
    return names;
}

} // namespace TOOLS::scroll_test
