/*
 * Exercises the delivery of tagged messages to listeners and the shared list of enabled nodes. A
 * test registers object-and-method pairs on a MessageNode, fires a tag with Handle, and then reads
 * the names the listeners recorded or the integer they changed. The last test switches and
 * destroys nodes instead and watches MessageCenter::messageNodes().
 */
#include "support/world_fixture.h"

#include "framework/core/message_center.h"
#include "framework/core/message_node.h"

#include <gmock/gmock.h>

namespace TOOLS {
namespace {

// Replace assigns only its own by-value parameter, while Bump writes through the pointer and needs
// an int behind it. On dereferences calls, so a Listener built with a null calls may register only
// the other two.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void On(MessageData) { calls->push_back(name); }
    void Replace(MessageData data) { data = std::make_shared<int>(99); }
    void Bump(MessageData data) { ++*static_cast<int*>(data.get()); }
};

using MessageCenterTest = testing_support::WorldTest;
using ::testing::ElementsAre;

// Registering the same pair twice means two calls. Removal drops one occurrence from the back: A,
// B, A becomes A, B, and a second removal leaves B. The pair is built anew for each removal, so it
// is matched by value.
TEST_F(MessageCenterTest, HandlersRunInOrderAndRemovalTakesTheLastOccurrence) {
    std::vector<std::string> calls;
    Listener a{&calls, "A"};
    Listener b{&calls, "B"};
    MessageNode& node = engine::GameObject::Create("n").AddComponent<MessageNode>();
    node.AddMessageListener("Win", {&a, &Listener::On});
    node.AddMessageListener("Win", {&b, &Listener::On});
    node.AddMessageListener("Win", {&a, &Listener::On});
    MessageData data;
    node.Handle("Win", data);
    EXPECT_THAT(calls, ElementsAre("A", "B", "A"));

    calls.clear();
    node.RemoveMessageListener("Win", {&a, &Listener::On});
    node.Handle("Win", data);
    EXPECT_THAT(calls, ElementsAre("A", "B"));
    calls.clear();
    node.RemoveMessageListener("Win", {&a, &Listener::On});
    node.Handle("Win", data);
    EXPECT_THAT(calls, ElementsAre("B"));
}

// Removing by tag alone drops the handlers but keeps the key, whereas ClearAllListener drops the
// keys too. Firing an emptied tag or one that was never added does nothing.
TEST_F(MessageCenterTest, EmptiedTagStaysAKeyAndWorksAgain) {
    std::vector<std::string> calls;
    Listener a{&calls, "A"};
    MessageNode& node = engine::GameObject::Create("n").AddComponent<MessageNode>();
    node.AddMessageListener("Touch", {&a, &Listener::On});
    node.RemoveMessageListener("Touch");
    EXPECT_TRUE(node.messageDic.contains("Touch"));
    MessageData data;
    node.Handle("Touch", data);
    node.Handle("Never", data);
    EXPECT_TRUE(calls.empty());
    node.AddMessageListener("Touch", {&a, &Listener::On});
    node.Handle("Touch", data);
    EXPECT_THAT(calls, ElementsAre("A"));
    node.ClearAllListener();
    EXPECT_TRUE(node.messageDic.empty());
}

TEST_F(MessageCenterTest, HandlerChangesTheObjectButNotTheCallersReference) {
    Listener l{nullptr, ""};
    MessageNode& node = engine::GameObject::Create("n").AddComponent<MessageNode>();
    node.AddMessageListener("Win", {&l, &Listener::Replace});
    node.AddMessageListener("Win", {&l, &Listener::Bump});
    auto original = std::make_shared<int>(1);
    MessageData data = original;
    // Replace runs first, but its new object holding 99 never reaches Bump, which raises the
    // original from 1 to 2.
    node.Handle("Win", data);
    EXPECT_EQ(data.get(), original.get());
    EXPECT_EQ(*original, 2);
}

TEST_F(MessageCenterTest, NodeIsListedOnceWhileEnabled) {
    // The list is shared by all nodes, so it is emptied first to make the exact comparisons below
    // hold.
    MessageCenter::messageNodes().clear();
    engine::GameObject& object = engine::GameObject::Create("n");
    MessageNode& first = object.AddComponent<MessageNode>();
    MessageNode& second = engine::GameObject::Create("m").AddComponent<MessageNode>();
    first.SetEnabled(false);
    first.SetEnabled(true);
    // Disabling takes a node out and enabling appends it at the end, so first, second becomes
    // second, first.
    EXPECT_THAT(MessageCenter::messageNodes(), ElementsAre(&second, &first));
    engine::Destroy(object);
    Frames(1);
    EXPECT_THAT(MessageCenter::messageNodes(), ElementsAre(&second));
}

} // namespace
} // namespace TOOLS
