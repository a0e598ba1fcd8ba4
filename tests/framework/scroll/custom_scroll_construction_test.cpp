#include "custom_scroll_fixture.h"

#include "engine/core/log.h"
#include "engine/ui/layout_group.h"
#include "scroll_type_names.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace TOOLS::scroll_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Two heads, three placeholders and a tail.
ListSetup SmallList(ScrollType type) {
    // Slots 0 and 1 are the heads, 2 to 4 the placeholders and 5 the tail. The number of loops
    // must not exceed the number of placeholders, or nothing is built.
    return {.type = type,
            .heads = {40.0f, 60.0f},
            .placeholders = 3,
            .blank = 50.0f,
            .loops = 1,
            .tails = {30.0f}};
}

class CustomScrollLayout : public CustomScrollTest, public ::testing::WithParamInterface<ScrollType> {};

// GetItem counts in creation order for every type, while the sibling order is reversed for down_up
// and right_left. Slot 0 is thus head_0 everywhere, even where head_0 is the last child.
TEST_P(CustomScrollLayout, ChildrenAreNamedLaidOutAndNumberedInCreationOrder) {
    const ScrollType type = GetParam();
    Build(SmallList(type));
    const bool reversed = type == ScrollType::down_up || type == ScrollType::right_left;
    const std::vector<std::string> created = {"head_0", "head_1", "0", "1", "2", "tail_0"};
    std::vector<std::string> siblings = created;
    if (reversed) {
        std::reverse(siblings.begin(), siblings.end());
    }
    EXPECT_THAT(ChildNames(*content), ElementsAreArray(siblings));

    // The layout stacks in sibling order, from the top or from the left, without gaps.
    std::vector<std::pair<float, std::string>> byPlace;
    for (const engine::Transform* child : content->children()) {
        const engine::Vec3 at = child->position();
        // World y grows upwards, so it is negated to make an ascending sort run from top to
        // bottom; x already runs from left to right.
        byPlace.emplace_back(Vertical() ? -at.y : at.x, child->gameObject().Name());
    }
    std::sort(byPlace.begin(), byPlace.end());
    for (std::size_t i = 0; i < byPlace.size(); ++i) {
        EXPECT_EQ(byPlace[i].second, siblings[i]);
    }

    for (std::size_t slot = 0; slot < created.size(); ++slot) {
        ASSERT_NE(list->GetItem(static_cast<std::int32_t>(slot)), nullptr);
        EXPECT_EQ(list->GetItem(static_cast<std::int32_t>(slot))->gameObject().Name(), created[slot]);
    }
    // Six items fill slots 0 to 5, so 6 and -1 are the nearest invalid slots on either side and
    // must give null.
    EXPECT_EQ(list->GetItem(6), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);
    EXPECT_EQ(list->GetHeadItemsCount(), 2);
    EXPECT_EQ(list->GetBlankItemsCount(), 3);
    EXPECT_EQ(list->GetTailItemsCount(), 1);
    // Slot 2 is the first placeholder, right after the two heads, and holds the only loop item in
    // every direction.
    EXPECT_THAT(ChildNames(*list->GetItem(2)), ElementsAre("loop_0"));

    EXPECT_EQ(scroll->vertical, Vertical());
    EXPECT_EQ(scroll->horizontal, !Vertical());
    EXPECT_EQ(view->rectTransform()->pivot, content->pivot);
    EXPECT_EQ(content->anchoredPosition(), (engine::Vec2{0.0f, 0.0f}));
    const auto* group = content->gameObject().GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(dynamic_cast<const engine::VerticalLayoutGroup*>(group) != nullptr, Vertical());
    // The group must leave child sizes alone, because heads, placeholders and tail each keep their
    // own extent.
    EXPECT_FALSE(group->childControlWidth);
    EXPECT_FALSE(group->childControlHeight);
}

INSTANTIATE_TEST_SUITE_P(EveryType, CustomScrollLayout,
                         ::testing::Values(ScrollType::down_up, ScrollType::up_down, ScrollType::left_right,
                                           ScrollType::right_left),
                         ScrollTypeTestName);

TEST_F(CustomScrollTest, UpDownStacksHeadsPlaceholdersAndTailFromTheTop) {
    Build(SmallList(ScrollType::up_down));
    std::vector<float> tops;
    for (const engine::Transform* child : content->children()) {
        tops.push_back(static_cast<const engine::RectTransform*>(child)->GetWorldCorners()[1].y);
    }
    const float top = content->GetWorldCorners()[1].y;
    // Each top is the sum of the extents above it: 40, then 40 + 60 = 100, then 50 more for each
    // of the three placeholders, up to 250 for the tail.
    EXPECT_THAT(tops, ElementsAre(top, top - 40, top - 100, top - 150, top - 200, top - 250));
}

// Loop item i shows entry i. The order also counts: one full pass over both items and then
// another, not two refreshes of the same item in a row.
TEST_F(CustomScrollTest, EveryLoopItemIsRefreshedTwiceWithItsEntryDuringConstruction) {
    Build(List(ScrollType::left_right, {}, 5, 2, {}));
    EXPECT_THAT(RecordingScrollItem::Log(), ElementsAre("loop_0:0", "loop_1:1", "loop_0:0", "loop_1:1"));
}

TEST_F(CustomScrollTest, AsManyPlaceholdersAsLoopItemsFillsEveryPlaceholderAndNeverRecycles) {
    Build(List(ScrollType::up_down, {100.0f}, 3, 3, {}));
    EXPECT_THAT(Window(), ElementsAre(0, 1, 2));
    // Construction has already logged refreshes, so the log is cleared to record only what
    // scrolling causes.
    RecordingScrollItem::Log().clear();
    // The last value returns to 100, so scrolling is tried in both directions. With three loop
    // items in three placeholders there is no free placeholder to move one to.
    for (float p : {120.0f, 200.0f, 260.0f, 100.0f}) {
        SetP(p);
        Frames(1);
    }
    EXPECT_THAT(Window(), ElementsAre(0, 1, 2));
    EXPECT_THAT(RecordingScrollItem::Log(), IsEmpty());
}

// Two placeholders cannot hold three loop items, so the list refuses as a whole: even the head and
// tail are left out and initOverEvent is not raised. A single warning over three frames shows that
// construction is not tried again each frame.
TEST_F(CustomScrollTest, FewerPlaceholdersThanLoopItemsBuildsNothing) {
    Make(List(ScrollType::down_up, {40.0f}, 2, 3, {30.0f}));
    int initOver = 0;
    list->initOverEvent.AddListener([&](CustomScrollView*) { ++initOver; });
    engine::LogCapture capture;
    Frames(3);
    EXPECT_THAT(capture.Texts(engine::LogLevel::Warning),
                ElementsAre("自定义列表: 列表空白节点总数 < 循环节点数!"));
    EXPECT_EQ(content->childCount(), 0u);
    EXPECT_EQ(list->GetBlankItemsCount(), 0);
    EXPECT_EQ(list->GetItem(0), nullptr);
    EXPECT_EQ(initOver, 0);
    // Both calls reach a list without items and must return without creating any.
    list->JumpToPercentage(0.5f);
    list->OnValueChanged({0.5f, 0.5f});
    EXPECT_EQ(content->childCount(), 0u);
}

TEST_F(CustomScrollTest, AnInitEventListenerMaySetThePlaceholderCountBeforeConstruction) {
    const struct {
        int count;
        std::int32_t placeholders;
    } cases[] = {{100, 100}, {0, 3}, {-4, 3}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Make(SmallList(ScrollType::up_down));
        // As a scene binds it: the list itself, by name, with a fixed argument.
        list->initEvent.persistent.push_back({.target = engine::Ref<engine::Object>(list),
                                              .method = "SetTotalItemCount",
                                              .argument = c.count});
        Frames(1);
        EXPECT_EQ(list->GetBlankItemsCount(), c.placeholders) << c.count;
        EXPECT_EQ(list->GetItem(2 + c.placeholders)->gameObject().Name(), "tail_0");
    }
}

TEST_F(CustomScrollTest, InitOverIsRaisedOneFrameAfterConstructionWithTheList) {
    Make(SmallList(ScrollType::up_down));
    std::vector<std::string> events;
    // A wrong argument is recorded under a different text, so it shows up in the comparison of
    // events.
    list->initEvent.AddListener([&](CustomScrollView* v) { events.push_back(v == list ? "init" : "init?"); });
    list->initOverEvent.AddListener([&](CustomScrollView* v) {
        events.push_back(v == list && v->GetBlankItemsCount() == 3 ? "over" : "over?");
    });
    Frames(1);
    EXPECT_THAT(events, ElementsAre("init"));
    Frames(1);
    EXPECT_THAT(events, ElementsAre("init", "over"));
    // Further frames must not raise either event again.
    Frames(5);
    EXPECT_THAT(events, ElementsAre("init", "over"));
}

TEST_F(CustomScrollTest, MissingPartsAreAnErrorAndBuildNothing) {
    Make(SmallList(ScrollType::up_down));
    // The null is added before the first frame, when the templates are checked. Two loop entries
    // still fit three placeholders, so the missing template is what stops construction, not the
    // count.
    list->loopItemPrefabs.push_back(nullptr);
    engine::LogCapture capture;
    Frames(2);
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                ElementsAre("CustomScrollView \"View\": an item template is missing or has no rectangle"));
    EXPECT_EQ(content->childCount(), 0u);
}

// Copying a template that holds the list or its content would copy them with every item, and each
// copy of the list would build itself again: such a list is refused and nothing is made.
TEST_F(CustomScrollTest, ATemplateThatHoldsTheListItselfIsAnErrorAndBuildsNothing) {
    struct Case {
        const char* what;
        std::function<void()> wire;
        const char* error;
    };
    const Case cases[] = {
        {"blank item is the view", [&] { list->blankItem = engine::Ref<engine::GameObject>(view); },
         "the blank item holds the list itself"},
        {"blank item is the content",
         [&] { list->blankItem = engine::Ref<engine::GameObject>(&content->gameObject()); },
         "the blank item holds the list itself"},
        {"blank item is the canvas", [&] { list->blankItem = engine::Ref<engine::GameObject>(canvas); },
         "the blank item holds the list itself"},
        {"loop template is the view",
         [&] {
             list->loopItemPrefabs[0] =
                 engine::Ref<CustomScrollItem>(&view->AddComponent<RecordingScrollItem>());
         },
         "an item template holds the list itself"},
    };
    for (const Case& c : cases) {
        Make(SmallList(ScrollType::up_down));
        c.wire();
        engine::LogCapture capture;
        Frames(2);
        EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                    ElementsAre(std::string("CustomScrollView \"View\": ") + c.error))
            << c.what;
        EXPECT_EQ(content->childCount(), 0u) << c.what;
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace TOOLS::scroll_test
