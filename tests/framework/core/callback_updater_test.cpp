#include "support/world_fixture.h"

#include "engine/core/log.h"
#include "engine/core/main_loop_wake.h"
#include "framework/ads/ad_callback_inbox.h"
#include "framework/core/callback_updater.h"
#include "framework/core/node_helper.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace TOOLS {
namespace {

using CallbackUpdaterTest = testing_support::WorldTest;
using ::testing::ElementsAre;

// Work handed to the main thread from another thread wakes a frame loop that waits for events.
TEST_F(CallbackUpdaterTest, WorkPostedFromAnotherThreadWakesTheLoop) {
    std::atomic<int> wakes{0};
    engine::SetMainLoopWaker([&] { ++wakes; });
    CallbackUpdater& updater = engine::GameObject::Create("u").AddComponent<CallbackUpdater>();
    AdCallbackInbox inbox;
    std::thread poster([&] {
        updater.AddCallback([] {});
        inbox.Post([] {});
    });
    poster.join();
    engine::SetMainLoopWaker({});
    EXPECT_EQ(wakes.load(), 2);
}

// The null entry neither stops the run nor counts as a failure: B and C, added after it, still
// run, and the queue ends empty. Nothing runs inside AddCallback itself.
TEST_F(CallbackUpdaterTest, QueuedCallbacksRunInOrderNextFrameSkippingNull) {
    CallbackUpdater& updater = engine::GameObject::Create("u").AddComponent<CallbackUpdater>();
    std::vector<std::string> calls;
    updater.AddCallback([&] { calls.push_back("A"); });
    updater.AddCallback(nullptr);
    updater.AddCallback([&] { calls.push_back("B"); });
    updater.AddCallback([&] { calls.push_back("C"); });
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("A", "B", "C"));
    EXPECT_EQ(updater.QueuedCount(), 0u);
}

// An exception ends the run but removes nothing, not even the entries that had already succeeded.
// The first frame runs A and then throws; the second starts from the front again and runs A and B,
// giving A, A, B. A callback queued ahead of a failing one must therefore tolerate being run
// again.
TEST_F(CallbackUpdaterTest, FailingCallbackKeepsTheQueueForTheNextFrame) {
    CallbackUpdater& updater = engine::GameObject::Create("u").AddComponent<CallbackUpdater>();
    std::vector<std::string> calls;
    bool fail = true;
    updater.AddCallback([&] { calls.push_back("A"); });
    updater.AddCallback([&] {
        if (fail) {
            throw std::runtime_error("broken");
        }
        calls.push_back("B");
    });
    // The capture has to exist before the frame, since the error is logged while the callbacks
    // run.
    engine::LogCapture capture;
    Frames(1);
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error), ElementsAre("TOOLS.CallbackUpdater.Update: broken"));
    fail = false;
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("A", "A", "B"));
}

// The running callback reads its own capture after adding. A callback this small lives inside the
// queue's storage: were the added callback appended to the queue being walked, the queue would grow
// and free the running callback (a read of freed memory under the address checker).
TEST_F(CallbackUpdaterTest, AddingFromARunningCallbackFailsTheRunWithoutDisturbingTheWalk) {
    struct Seen {
        CallbackUpdater* updater;
        int runs = 0;
        std::vector<std::string> calls;
    } seen{
        .updater = &engine::GameObject::Create("u").AddComponent<CallbackUpdater>(), .runs = 0, .calls = {}};
    seen.updater->AddCallback([s = &seen] {
        s->calls.push_back("first");
        if (s->runs++ == 0) {
            s->updater->AddCallback([s] { s->calls.push_back("added"); });
            s->calls.push_back("first, after adding");
        }
    });
    engine::LogCapture capture;
    Frames(1);
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                ElementsAre("TOOLS.CallbackUpdater.Update: the callback queue was changed while it ran"));
    EXPECT_EQ(seen.updater->QueuedCount(), 2u);
    Frames(1); // the whole queue runs again, the added callback last
    EXPECT_THAT(seen.calls, ElementsAre("first", "first, after adding", "first", "added"));
    EXPECT_EQ(seen.updater->QueuedCount(), 0u);
}

TEST_F(CallbackUpdaterTest, ManyThreadsAddWhileFramesRun) {
    CallbackUpdater& updater = engine::GameObject::Create("u").AddComponent<CallbackUpdater>();
    std::atomic<int> ran{0};
    std::atomic<int> finished{0};
    constexpr int kThreads = 6;
    constexpr int kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                // Relaxed order is enough because the counter carries only a total and publishes
                // no other data.
                updater.AddCallback([&] { ran.fetch_add(1, std::memory_order_relaxed); });
            }
            // Raised after the thread's last AddCallback, so once the main loop reads six, all
            // 12000 callbacks have been queued.
            finished.fetch_add(1);
        });
    }
    while (finished.load() < kThreads) {
        Frames(1);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Callbacks added after the queue ran in the loop's last frame may still be waiting; this
    // frame runs them before the totals are compared.
    Frames(1);
    EXPECT_EQ(ran.load(), kThreads * kEach);
    EXPECT_EQ(updater.QueuedCount(), 0u);
}

class NodeHelperTest : public testing_support::WorldTest {
protected:
    // The order of calls sets the sibling order, which the search tests depend on.
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = engine::GameObject::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }
};

// The search looks at the direct children first, then goes through each child's whole subtree in
// sibling order. X under A/A1 is deeper than X under B, yet wins because A comes first; a direct
// child X then beats both although it was added last. A name with slashes is followed as a path.
TEST_F(NodeHelperTest, DeepMatchInEarlierSiblingWinsOverLaterShallowOne) {
    engine::GameObject& parent = engine::GameObject::Create("parent");
    engine::GameObject& a = Child(parent, "A");
    engine::GameObject& a1 = Child(a, "A1");
    engine::GameObject& deepX = Child(a1, "X");
    engine::GameObject& b = Child(parent, "B");
    Child(b, "X");
    EXPECT_EQ(NodeHelper::FindTheChildNode(parent, "X"), &deepX.transform());
    engine::GameObject& directX = Child(parent, "X");
    EXPECT_EQ(NodeHelper::FindTheChildNode(parent, "X"), &directX.transform())
        << "direct children come first";
    EXPECT_EQ(NodeHelper::FindTheChildNode(parent, "A/A1/X"), &deepX.transform());
    EXPECT_EQ(NodeHelper::FindTheChildNode(parent, "nothing"), nullptr);
}

// Both old components give way to a single new one, which the later lookup also returns. An
// unknown child name yields null and creates nothing.
TEST_F(NodeHelperTest, AddChildNodeComponentReplacesExistingOnes) {
    engine::GameObject& parent = engine::GameObject::Create("parent");
    engine::GameObject& node = Child(parent, "node");
    node.AddComponent<CallbackUpdater>();
    node.AddComponent<CallbackUpdater>();
    CallbackUpdater* fresh = NodeHelper::AddChildNodeComponent<CallbackUpdater>(parent, "node");
    Frames(1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(node.GetComponents<CallbackUpdater>(), std::vector<CallbackUpdater*>{fresh});
    EXPECT_EQ(NodeHelper::AddChildNodeComponent<CallbackUpdater>(parent, "none"), nullptr);
    EXPECT_EQ(NodeHelper::GetTheChildNodeComponentScript<CallbackUpdater>(parent, "node"), fresh);
}

// Attaching discards the local position, scale and rotation set before, so a placement that should
// last has to be set afterwards.
TEST_F(NodeHelperTest, AttachedChildIsLastWithResetPlacement) {
    engine::GameObject& parent = engine::GameObject::Create("parent");
    Child(parent, "first");
    engine::GameObject& moved = engine::GameObject::Create("moved");
    moved.transform().SetLocalPosition({5, 6, 7});
    moved.transform().SetLocalScale({2, 2, 2});
    moved.transform().SetLocalEulerAngles({0, 0, 45});
    NodeHelper::AddChildNodeToParentNode(parent.transform(), moved.transform());
    EXPECT_EQ(moved.transform().GetSiblingIndex(), 1u);
    EXPECT_EQ(moved.transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(moved.transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(moved.transform().localEulerAngles(), (engine::Vec3{0, 0, 0}));
}

} // namespace
} // namespace TOOLS
