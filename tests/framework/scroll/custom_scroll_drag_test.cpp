#include "custom_scroll_fixture.h"

#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TOOLS::scroll_test {
namespace {

// A thousand entries of 50 under a head of 80 and above a tail of 60, seen through a view 300
// high (six entries) in the middle of the screen, with fourteen loop items: the window is
// centred on the view's top edge, so it covers the view while half of it is at least as long.
class CustomScrollDrag : public CustomScrollTest {
protected:
    static constexpr float kHead = 80.0f;
    static constexpr float kBlank = 50.0f;
    static constexpr std::int32_t kEntries = 1000;
    static constexpr std::int32_t kLoops = 14;

    // Every placeholder that shows in the view holds a loop item that shows its entry, and the loop
    // items hold a contiguous run of entries. Read from the loop items, so that a frame's check
    // costs little beside a thousand placeholders.
    void ExpectViewCovered() {
        std::vector<std::int32_t> window;
        for (const engine::Ref<RecordingScrollItem>& item : loopItems) {
            const std::int32_t entry = std::stoi(item->transform().parent()->gameObject().Name());
            ASSERT_EQ(item->shown, entry) << item->gameObject().Name();
            window.push_back(entry);
        }
        std::sort(window.begin(), window.end());
        ASSERT_EQ(window, Entries(window.front(), kLoops));
        const float top = P();
        const auto first = static_cast<std::int32_t>(std::floor((top - kHead) / kBlank));
        const auto last = static_cast<std::int32_t>(std::ceil((top + 300.0f - kHead) / kBlank)) - 1;
        for (std::int32_t entry = std::max(first, 0); entry <= std::min(last, kEntries - 1); ++entry) {
            ASSERT_TRUE(entry >= window.front() && entry <= window.back())
                << "entry " << entry << " in view at " << top << " but the window is " << window.front()
                << ".." << window.back();
        }
    }

    // One finger from y = from to y = to in the view, 40 pixels a frame, checking every frame.
    void Drag(float from, float to) {
        engine::Input::QueuePointer(1, engine::PointerPhase::Down, {360.0f, from});
        Frames(1);
        const float step = to > from ? 40.0f : -40.0f;
        for (float y = from + step; std::abs(y - from) <= std::abs(to - from); y += step) {
            engine::Input::QueuePointer(1, engine::PointerPhase::Move, {360.0f, y});
            Frames(1);
            ExpectViewCovered();
        }
        engine::Input::QueuePointer(1, engine::PointerPhase::Up, {360.0f, to});
        Frames(1);
    }

    // The objects under the content: the placeholders, heads, tails and loop items.
    std::vector<engine::Ref<engine::GameObject>> ContentObjects() const {
        std::vector<engine::Ref<engine::GameObject>> objects;
        std::vector<const engine::Transform*> stack{content};
        while (!stack.empty()) {
            const engine::Transform* node = stack.back();
            stack.pop_back();
            for (const engine::Transform* child : node->children()) {
                objects.emplace_back(child->gameObject());
                stack.push_back(child);
            }
        }
        return objects;
    }

    std::vector<engine::Ref<RecordingScrollItem>> loopItems;
};

TEST_F(CustomScrollDrag, AThousandEntriesDraggedEndToEndRecycleWithoutMakingOrLosingObjects) {
    ListSetup setup = List(ScrollType::up_down, {kHead}, kEntries, kLoops, {60.0f});
    Build(setup);
    const float end = kHead + kBlank * kEntries + 60.0f - 300.0f;
    const std::vector<engine::Ref<engine::GameObject>> before = ContentObjects();
    ASSERT_EQ(before.size(), static_cast<std::size_t>(1 + kEntries + 1 + kLoops));
    for (const engine::Ref<engine::GameObject>& object : before) {
        if (object->Name().starts_with("loop_")) {
            loopItems.emplace_back(object->GetComponent<RecordingScrollItem>());
        }
    }
    ASSERT_EQ(loopItems.size(), static_cast<std::size_t>(kLoops));
    // Object ids are handed out in sequence: the distance between two probes counts everything
    // made in between.
    const engine::ObjectId probeBefore = engine::GameObject::Create("probe").Id();
    const engine::ObjectId probeStep = engine::GameObject::Create("probe").Id() - probeBefore;

    int drags = 0;
    while (P() < end - 1.0f && drags < 400) {
        Drag(520.0f, 760.0f); // the finger goes up: the list advances
        ++drags;
    }
    ASSERT_GE(P(), end - 1.0f) << "reached the end after " << drags << " drags";
    Drag(520.0f, 760.0f); // past the end: the content gives way, then springs back
    Frames(60);
    EXPECT_NEAR(P(), end, 0.5f);
    EXPECT_EQ(Window(), Entries(kEntries - kLoops, kLoops));

    drags = 0;
    while (P() > 1.0f && drags < 400) {
        Drag(760.0f, 520.0f);
        ++drags;
    }
    Drag(760.0f, 520.0f);
    Frames(60);
    EXPECT_NEAR(P(), 0.0f, 0.5f);
    EXPECT_EQ(Window(), Entries(0, kLoops));

    const engine::ObjectId probeAfter = engine::GameObject::Create("probe").Id();
    EXPECT_EQ(probeAfter - probeBefore, 2 * probeStep) << "objects were made while scrolling";
    const std::vector<engine::Ref<engine::GameObject>> after = ContentObjects();
    ASSERT_EQ(after.size(), before.size());
    for (const engine::Ref<engine::GameObject>& object : before) {
        EXPECT_TRUE(object) << "an object was destroyed while scrolling";
    }
}

} // namespace
} // namespace TOOLS::scroll_test
