/*
 * Checks how an event list behaves when it is changed between raises, from inside a listener, and
 * from another thread while a listener runs. The first two tests collect calls in a vector to pin
 * their order; the last uses promises to hold a listener in the middle of its call.
 */
#include "platform/ads/event_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace platform::ads {
namespace {

TEST(EventList, CallsListenersInOrderUntilRemoved) {
    EventList<const std::string&> list;
    std::vector<std::string> calls;
    const ListenerId first = list.Add([&](const std::string& text) { calls.push_back("first " + text); });
    list.Add([&](const std::string& text) { calls.push_back("second " + text); });
    // An empty listener is refused with id 0 and does not count towards Size, which ends at 1.
    EXPECT_EQ(list.Add(nullptr), 0u);

    list.Raise("a");
    EXPECT_TRUE(list.Remove(first));
    EXPECT_FALSE(list.Remove(first));
    list.Raise("b");

    EXPECT_EQ(calls, (std::vector<std::string>{"first a", "second a", "second b"}));
    EXPECT_EQ(list.Size(), 1u);
}

TEST(EventList, ListenersMayChangeTheListWhileItIsRaised) {
    EventList<> list;
    std::vector<std::string> calls;
    ListenerId second = 0;
    list.Add([&] {
        calls.push_back("first");
        // A listener removed during a raise is skipped if its turn has not come, and one added
        // during it waits for a later raise. The third listener then clears the list, the added
        // one included, which leaves a size of 0.
        list.Remove(second);
        list.Add([&] { calls.push_back("added"); });
    });
    second = list.Add([&] { calls.push_back("second"); });
    list.Add([&] {
        calls.push_back("third");
        list.Clear();
    });

    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(list.Size(), 0u);
}

TEST(EventList, RemoveFromAnotherThreadWaitsForTheRunningListener) {
    EventList<> list;
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> finished{false};
    const ListenerId id = list.Add([&] {
        entered.set_value();
        release.get_future().wait();
        finished = true;
    });
    std::thread raiser([&] { list.Raise(); });
    // The remover must start after the listener has been entered; otherwise it could remove it
    // first, and the raise would never fulfil this promise.
    entered.get_future().wait();

    std::atomic<bool> removed{false};
    std::thread remover([&] {
        list.Remove(id);
        removed = true;
        EXPECT_TRUE(finished.load());
    });
    // Give a remover that does not wait the time to return early.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Checked before the release, while the listener is still blocked, so a Remove that has
    // returned did not wait.
    EXPECT_FALSE(removed.load());
    release.set_value();
    raiser.join();
    remover.join();
    EXPECT_TRUE(removed.load());
}

} // namespace
} // namespace platform::ads
