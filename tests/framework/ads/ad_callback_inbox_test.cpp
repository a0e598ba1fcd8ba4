/*
 * Checks the hand-over of tasks from other threads to the main loop: Post stores a task, DeliverTo
 * passes the stored tasks to the updater, and the updater runs them in a later frame. Posting must
 * not depend on the updater's lock.
 */
#include "support/world_fixture.h"

#include "engine/core/log.h"
#include "framework/ads/ad_callback_inbox.h"
#include "framework/core/callback_updater.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace TOOLS {
namespace {

using ::testing::ElementsAre;

using AdCallbackInboxTest = testing_support::WorldTest;

TEST_F(AdCallbackInboxTest, PostingFromAnotherThreadNeverWaitsForTheUpdatersRun) {
    CallbackUpdater& updater = engine::GameObject::Create("u").AddComponent<CallbackUpdater>();
    AdCallbackInbox inbox;
    std::vector<std::string> calls;
    // The updater holds its lock while this runs; a thread queuing into it directly would wait
    // for the run, and joining that thread here would never return.
    updater.AddCallback([&] {
        std::thread sdk([&] { inbox.Post([&] { calls.push_back("posted"); }); });
        sdk.join();
        calls.push_back("run");
    });
    Frames(1);
    // The task is stored but has not run, since nothing has delivered it yet.
    EXPECT_EQ(inbox.PendingCount(), 1u);
    inbox.DeliverTo(updater);
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("run", "posted"));
    EXPECT_EQ(inbox.PendingCount(), 0u);
}

TEST_F(AdCallbackInboxTest, EachTaskRunsOnceWhenTheUpdaterRunsItsQueueAgain) {
    CallbackUpdater& updater = engine::GameObject::Create("u").AddComponent<CallbackUpdater>();
    AdCallbackInbox inbox;
    std::vector<std::string> calls;
    bool fail = true;
    inbox.Post([&] { calls.push_back("A"); });
    inbox.Post([&] {
        calls.push_back("B");
        if (fail) {
            // Cleared before the throw, so a repeated B would succeed and show up as a second
            // entry.
            fail = false;
            throw std::runtime_error("broken listener");
        }
    });
    inbox.Post([&] { calls.push_back("C"); });
    inbox.DeliverTo(updater);
    engine::LogCapture capture;
    // The second frame gives the updater its chance to repeat the queue after the exception; A
    // must not be recorded twice.
    Frames(2);
    EXPECT_THAT(calls, ElementsAre("A", "B", "C"));
}

} // namespace
} // namespace TOOLS
