// The framework gallery scene as shipped, played headless with real touches.

#include "support/world_fixture.h"

#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "framework/scroll/custom_scroll_view.h"
#include "framework/widgets/arc_edge_collider_2d.h"
#include "framework/widgets/arc_points.h"
#include "platform/tween/tween.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace TOOLS {
namespace {

class GallerySceneTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Input::Install();
        engine::EventSystem::Install();
        previousResolver = engine::SceneData::CurrentAssetResolver();
        // Nothing is drawn here, so any sprite will do.
        engine::SceneData::SetAssetResolver([](std::type_index, const std::string& name) {
            return std::shared_ptr<engine::Asset>(std::make_shared<engine::Sprite>(
                name, std::vector<std::uint8_t>{}, engine::ImageSize{60, 60}));
        });
        std::ifstream file(std::filesystem::path(SLIDEPUZZLE_SOURCE_DIR) / "content/scenes/Gallery.json");
        scenes["Gallery"] = engine::Json::parse(file);
        engine::LogCapture log;
        ASSERT_TRUE(engine::World::Get().LoadSceneNow("Gallery"));
        Frames(2);
        ASSERT_THAT(log.Texts(engine::LogLevel::Error), ::testing::IsEmpty());
        ASSERT_THAT(log.Texts(engine::LogLevel::Warning), ::testing::IsEmpty());
    }
    void TearDown() override {
        platform::tween::Tweens::KillAll();
        Frames(1); // lets routines end before the world goes (see custom_scroll_fixture.h)
        engine::SceneData::SetAssetResolver(previousResolver);
        WorldTest::TearDown();
    }

    static engine::GameObject& Find(const std::string& path) {
        engine::GameObject* found = engine::GameObject::FindByPath("Canvas/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static CustomScrollView& List(const std::string& type) {
        return *Find(type + "_list/View").GetComponent<CustomScrollView>();
    }
    // Taps the middle of an object's rectangle (screen canvas, one unit a pixel).
    void Tap(const std::string& path) {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the rectangle.
        const auto corners = Find(path).rectTransform()->GetWorldCorners();
        const engine::Vec2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        engine::Input::QueuePointer(1, engine::PointerPhase::Down, middle);
        // Press and release get a frame each, so the UI handles them as two separate steps.
        Frames(1);
        engine::Input::QueuePointer(1, engine::PointerPhase::Up, middle);
        Frames(1);
    }
    // The entries whose placeholders hold a loop item, each checked to show its own entry.
    static std::vector<int> Shown(CustomScrollView& list, const std::string& prefix) {
        std::vector<int> shown;
        for (int i = 0; i < list.GetBlankItemsCount(); ++i) {
            // Head items come before the entries in the list's numbering, so entry i sits at the
            // head count plus i.
            const engine::RectTransform& placeholder = *list.GetItem(list.GetHeadItemsCount() + i);
            // A placeholder without children holds no loop item and adds nothing, so the result
            // lists just the filled entries, in rising order.
            for (const engine::Transform* item : placeholder.children()) {
                const auto* text = item->gameObject().GetComponentInChildren<engine::Text>();
                EXPECT_EQ(text->text, prefix + std::to_string(i));
                shown.push_back(i);
            }
        }
        return shown;
    }

    engine::SceneData::AssetResolver previousResolver;
};

TEST_F(GallerySceneTest, FourListsOfAThousandEntriesShowTheirFirstEntries) {
    for (const char* type : {"down_up", "up_down", "left_right", "right_left"}) {
        CustomScrollView& list = List(type);
        EXPECT_EQ(list.GetBlankItemsCount(), 1000) << type;
        // The two horizontal lists are the ones with "left" in their name. They label entry 5
        // "#5", while the vertical ones label it "Entry 5".
        const std::string prefix = std::string(type).find("left") != std::string::npos ? "#" : "Entry ";
        // Out of 1000 placeholders just twelve hold an item at the start, which shows that items
        // are handed out for a window of entries and not for the whole list.
        EXPECT_EQ(Shown(list, prefix), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << type;
    }
}

TEST_F(GallerySceneTest, ButtonsJumpToAnEntryAndScrollBackToTheStart) {
    CustomScrollView& list = List("up_down");
    Tap("up_down_list/JumpIndex900");
    std::vector<int> shown = Shown(list, "Entry ");
    EXPECT_THAT(shown, ::testing::Contains(900));
    EXPECT_THAT(shown, ::testing::Contains(903)) << "the four entries in view";
    // The parent of an item is the moving content. Its offset is 60 units ahead of entry 0 plus
    // 900 entries of 60 each, which makes 54060.
    EXPECT_NEAR(list.GetItem(1)->parent()->gameObject().rectTransform()->anchoredPosition().y, 60 + 900 * 60,
                1e-2f)
        << "entry 900's top edge at the view's top";

    Tap("up_down_list/Scroll0Percent");
    // The way back to the start is given 40 frames to finish, while the jump above was checked
    // right after the two frames of its tap.
    Frames(40);
    EXPECT_EQ(list.GetItem(1)->parent()->gameObject().rectTransform()->anchoredPosition().y, 0.0f);
    shown = Shown(list, "Entry ");
    // Reaching offset zero is not enough: the items must also have been moved back to the
    // placeholders at the start of the list.
    EXPECT_EQ(shown.front(), 0) << "the window came back with the content";
}

TEST_F(GallerySceneTest, ASwipeShowsItsDirection) {
    const engine::Text& last = *Find("Swipes/Last").GetComponent<engine::Text>();
    EXPECT_EQ(last.text, "Last: none");
    engine::Input::QueuePointer(1, engine::PointerPhase::Down, {100, 200});
    Frames(1);
    // The finger travels 200 to the right and 30 up, so the longer axis makes it a swipe to the
    // right.
    engine::Input::QueuePointer(1, engine::PointerPhase::Move, {300, 230});
    Frames(1);
    engine::Input::QueuePointer(1, engine::PointerPhase::Up, {300, 230});
    Frames(2);
    EXPECT_EQ(last.text, "Last: swipe_right");
}

TEST_F(GallerySceneTest, TheSkeletonLoopsAfterItsIntroAndTheArcIsStoredWithItsCollider) {
    const engine::Text& state = *Find("Skeleton/State").GetComponent<engine::Text>();
    EXPECT_EQ(state.text, "intro\nonce: 0.0/2.0 s");
    // SetUp has played two frames, so 118 more make 120, or two seconds at 60 frames a second.
    Frames(118); // the intro of two seconds ends in frame 120
    EXPECT_EQ(state.text, "idle\nlooping: 0.0/1.0 s");
    // 32 frames are 0.53 seconds into the loop, which the label shows as 0.5.
    Frames(32);
    EXPECT_EQ(state.text, "idle\nlooping: 0.5/1.0 s");

    engine::GameObject& arc = Find("Arc/ArcCollider");
    const ArcEdgeCollider2D& shape = *arc.GetComponent<ArcEdgeCollider2D>();
    // The expected points are worked out afresh from the arc's own fields, and nothing in this
    // test calls DrawCollider. Changing the arc in the scene file without storing matching
    // collider points therefore makes the comparison fail.
    const std::vector<engine::Vec2> expected = ArcPoints({.centerPoint = shape.centerPoint,
                                                          .radius = shape.radius,
                                                          .startAngle = shape.startAngle,
                                                          .angleRange = shape.angleRange,
                                                          .precision = shape.precision});
    const std::vector<engine::Vec2>& stored = arc.GetComponent<engine::EdgeCollider2D>()->points;
    ASSERT_EQ(stored.size(), expected.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_NEAR(stored[i].x, expected[i].x, 1e-3f);
        EXPECT_NEAR(stored[i].y, expected[i].y, 1e-3f);
    }
}

} // namespace
} // namespace TOOLS
