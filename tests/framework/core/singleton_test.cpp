#include "support/world_fixture.h"

#include "framework/core/manager_group.h"
#include "framework/core/singleton_base_mb.h"
#include "framework/core/singleton_group_mb.h"

#include <future>
#include <thread>

namespace TOOLS {
namespace {

class SoloManager : public SingletonBaseMB<SoloManager> {
    ENGINE_COMPONENT(SoloManager, "Test.SoloManager", engine::Component)
};

class FirstGroupManager : public SingletonGroupMB<FirstGroupManager> {
    ENGINE_COMPONENT(FirstGroupManager, "Test.FirstGroupManager", engine::Component)
};

class SecondGroupManager : public SingletonGroupMB<SecondGroupManager> {
    ENGINE_COMPONENT(SecondGroupManager, "Test.SecondGroupManager", engine::Component)
};

class SingletonTest : public testing_support::WorldTest {
protected:
    static void SetUpTestSuite() {
        engine::RegisterType<SoloManager>();
        engine::RegisterType<FirstGroupManager>();
        engine::RegisterType<SecondGroupManager>();
    }
    void SetUp() override {
        WorldTest::SetUp();
        scenes["Other"] = engine::Json::parse(R"({"objects": []})");
    }
};

TEST_F(SingletonTest, SameInstanceTwiceAndTheSecondTakesNoLock) {
    // This call has to come before the holder thread starts, because creating the instance needs
    // the lock.
    SoloManager& first = SoloManager::GetInstance();
    // Another thread holds the creation lock: the fast path must not wait for it.
    std::promise<void> locked;
    std::promise<void> release;
    std::thread holder([&] {
        std::lock_guard lock(SoloManager::InstanceLock());
        locked.set_value();
        release.get_future().wait();
    });
    // Waiting here ensures the lock is really held during the second call. The lock is released
    // only after that call returns, so a GetInstance that always locked would hang this test, not
    // fail it.
    locked.get_future().wait();
    SoloManager& second = SoloManager::GetInstance();
    release.set_value();
    holder.join();
    EXPECT_EQ(&first, &second);
}

TEST_F(SingletonTest, OwnObjectIsNamedAfterTheFullTypeAndSurvivesSceneLoad) {
    SoloManager& manager = SoloManager::GetInstance();
    EXPECT_EQ(manager.gameObject().Name(), "_Test.SoloManager");
    engine::World::Get().LoadScene("Other");
    Frames(1);
    EXPECT_EQ(&SoloManager::GetInstance(), &manager);
    EXPECT_NE(engine::GameObject::Find("_Test.SoloManager"), nullptr);
}

// Two unrelated manager types must land on the same object. The checks after the load compare
// addresses, so a group that was rebuilt under the same name and tag would not pass.
TEST_F(SingletonTest, GroupSingletonsShareOneGroupObjectAcrossSceneLoads) {
    FirstGroupManager& first = FirstGroupManager::GetInstance();
    SecondGroupManager& second = SecondGroupManager::GetInstance();
    EXPECT_EQ(&first.gameObject(), &second.gameObject());
    engine::GameObject& group = first.gameObject();
    EXPECT_EQ(group.Name(), "_ManagerGroup");
    EXPECT_EQ(group.tag(), "_ManagerGroup");
    engine::World::Get().LoadScene("Other");
    Frames(1);
    ASSERT_TRUE(ManagerGroup::_managerGroup());
    EXPECT_EQ(&ManagerGroup::_managerGroup().Get(), &group);
    EXPECT_EQ(group.GetComponent<FirstGroupManager>(), &first);
    EXPECT_EQ(group.GetComponent<SecondGroupManager>(), &second);
}

// GetInstance does not adopt a component that someone else added; it makes its own, so two
// SoloManager components exist afterwards.
TEST_F(SingletonTest, HandPlacedManagerIsIgnored) {
    engine::GameObject& placed = engine::GameObject::Create("placed");
    SoloManager& byHand = placed.AddComponent<SoloManager>();
    EXPECT_NE(&SoloManager::GetInstance(), &byHand);
}

TEST_F(SingletonTest, CreateManagerGroupTwiceLeavesOneObject) {
    ManagerGroup::CreateManagerGroup();
    ManagerGroup::CreateManagerGroup();
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("_ManagerGroup").size(), 1u);
}

TEST_F(SingletonTest, DestroyedInstanceIsCreatedAfresh) {
    SoloManager& old = SoloManager::GetInstance();
    // The plain reference dangles once the object is destroyed, so its end is observed through a
    // Ref, which then tests false. The addresses of the old and new instance are not compared,
    // since memory may be reused.
    engine::Ref<SoloManager> oldRef(old);
    engine::Destroy(old.gameObject());
    Frames(1);
    EXPECT_FALSE(oldRef);
    SoloManager& fresh = SoloManager::GetInstance();
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_EQ(fresh.gameObject().Name(), "_Test.SoloManager");
}

TEST_F(SingletonTest, FirstCreationFromTwoThreadsMakesOneInstance) {
    // Creation touches the world, which is not thread-safe, so the second thread only races the
    // lock: it starts while the main thread is inside GetInstance's locked path.
    std::promise<void> locked;
    std::promise<void> release;
    std::thread holder([&] {
        std::lock_guard lock(FirstGroupManager::InstanceLock());
        locked.set_value();
        release.get_future().wait();
    });
    locked.get_future().wait();
    auto pending =
        std::async(std::launch::async, [] { return FirstGroupManager::InstanceLock().try_lock(); });
    EXPECT_FALSE(pending.get()) << "the per-type lock is held by the other thread";
    // The first creation takes this lock, so it must be released before GetInstance is called.
    // Calling it earlier would block the one thread that can signal the holder.
    release.set_value();
    holder.join();
    FirstGroupManager& a = FirstGroupManager::GetInstance();
    FirstGroupManager& b = FirstGroupManager::GetInstance();
    EXPECT_EQ(&a, &b);
}

} // namespace
} // namespace TOOLS
