#include "support/world_fixture.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

// The list lives as long as the program and is shared by the tests, so each test that reads it
// clears it first.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Component {
    ENGINE_COMPONENT(Recorder, "Test.Recorder", Component)
public:
    // The label is read when a hook runs, so changing it renames later records but not those
    // already written.
    std::string label = "r";
    static void Reflect(TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }

protected:
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

// Adds a Recorder labelled "late" to its own object during its first Update.
class Spawner : public Component {
    ENGINE_COMPONENT(Spawner, "Test.Spawner", Component)
protected:
    void Update() override {
        if (!spawned_) {
            // The flag is set before the component is added and limits the spawner to one Recorder
            // over its whole life.
            spawned_ = true;
            Calls().push_back("spawn");
            // Awake and OnEnable run inside AddComponent, so they are still recorded under the
            // default label "r".
            gameObject().AddComponent<Recorder>().label = "late";
        }
    }

private:
    bool spawned_ = false;
};

class Thrower : public Component {
    ENGINE_COMPONENT(Thrower, "Test.Thrower", Component)
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testing_support::WorldTest {
protected:
    static void SetUpTestSuite() {
        RegisterType<Recorder>();
        RegisterType<Spawner>();
        RegisterType<Thrower>();
    }
};
using ::testing::ElementsAre;

TEST_F(LifecycleTest, HooksRunInOrderOverFramesAndDestruction) {
    Calls().clear();
    GameObject& object = GameObject::Create("a");
    object.AddComponent<Recorder>();
    EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable"));
    Calls().clear();

    // A 1/60 s frame holds no whole fixed step; the second frame reaches 0.0333 s: one step.
    Frames(2);
    // Start waits for the first frame and runs once, just before the first Update. In a frame that
    // has a fixed step, FixedUpdate comes ahead of Update.
    EXPECT_THAT(Calls(), ElementsAre("r.Start", "r.Update", "r.LateUpdate", "r.FixedUpdate", "r.Update",
                                     "r.LateUpdate"));
    Calls().clear();

    Destroy(object);
    // Destroying records nothing by itself.
    EXPECT_TRUE(Calls().empty()) << "destruction waits for the end of the frame";
    Frames(1);
    // The dying object gets no further Update in its last frame, just the two closing hooks, with
    // OnDisable first.
    EXPECT_THAT(Calls(), ElementsAre("r.OnDisable", "r.OnDestroy"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Calls().clear();
    GameObject& object = GameObject::Create("a");
    object.AddComponent<Spawner>();
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("spawn", "r.Awake", "r.OnEnable")); // labelled after AddComponent
    Calls().clear();
    Frames(1);
    // The newcomer had no Start or Update in the frame that added it, so nothing is missing
    // between its OnEnable and this Start.
    EXPECT_THAT(Calls(), ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallsUntilActivated) {
    Calls().clear();
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child");
    // The child stays active itself but counts as inactive through its parent, so even Awake is
    // held back.
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>();
    Frames(3);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable"));
    Calls().clear();
    parent.SetActive(false);
    EXPECT_THAT(Calls(), ElementsAre("r.OnDisable"));
    Calls().clear();
    parent.SetActive(true);
    Frames(1);
    // Awake isn't repeated on the second activation. Start still comes, because no frame ran while
    // the object was first active.
    EXPECT_THAT(Calls(), ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndReenables) {
    Calls().clear();
    GameObject& object = GameObject::Create("a");
    Recorder& recorder = object.AddComponent<Recorder>();
    Frames(1);
    Calls().clear();
    recorder.SetEnabled(false);
    // This frame adds nothing to the list, so the two hooks below stand next to each other.
    Frames(1);
    recorder.SetEnabled(true);
    EXPECT_THAT(Calls(), ElementsAre("r.OnDisable", "r.OnEnable"));
}

// Updates run in hierarchy order, which the world keeps between frames until the hierarchy changes.
TEST_F(LifecycleTest, UpdatesFollowTheHierarchyAfterEachChange) {
    const auto object = [](const std::string& label, Transform* parent) -> GameObject& {
        GameObject& made = GameObject::Create(label);
        made.transform().SetParent(parent);
        made.AddComponent<Recorder>().label = label;
        return made;
    };
    GameObject& a = object("a", nullptr);
    GameObject& b = object("b", nullptr);
    GameObject& c = object("c", &a.transform());
    const auto updates = [this] {
        Calls().clear();
        Frames(1);
        std::vector<std::string> found;
        for (const std::string& call : Calls()) {
            if (call.ends_with(".Update")) {
                found.push_back(call.substr(0, call.size() - 7));
            }
        }
        return found;
    };
    EXPECT_THAT(updates(), ElementsAre("a", "c", "b"));
    b.transform().SetAsFirstSibling();
    EXPECT_THAT(updates(), ElementsAre("b", "a", "c")) << "roots reordered";
    c.transform().SetParent(&b.transform());
    EXPECT_THAT(updates(), ElementsAre("b", "c", "a")) << "reparented";
    object("d", &b.transform()).transform().SetAsFirstSibling();
    EXPECT_THAT(updates(), ElementsAre("b", "d", "c", "a")) << "a child added first";
    b.SetActive(false);
    EXPECT_THAT(updates(), ElementsAre("a")) << "a parent deactivated";
    b.SetActive(true);
    c.GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_THAT(updates(), ElementsAre("b", "d", "a")) << "activated again, a component disabled";
    Destroy(b);
    EXPECT_THAT(updates(), ElementsAre("a")) << "destroyed";
}

TEST_F(LifecycleTest, DeadReferencesTestFalseAtOnceAndThrowOnUse) {
    GameObject& object = GameObject::Create("a");
    Recorder& recorder = object.AddComponent<Recorder>();
    Ref<GameObject> objectRef(object);
    Ref<Recorder> recorderRef(recorder);
    EXPECT_TRUE(objectRef);
    // Destroying an object also ends its components, so both references turn false here although
    // the objects are freed later.
    Destroy(object);
    EXPECT_FALSE(objectRef) << "false from the Destroy call on, not only once freed";
    EXPECT_FALSE(recorderRef);
    EXPECT_TRUE(recorderRef == nullptr);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_THROW(objectRef->Name(), DeadReferenceError);
    EXPECT_THROW(recorderRef.Get(), DeadReferenceError);
    // Lock answers a dead reference with null where Get throws, which suits callers that expect
    // the target to be gone.
    EXPECT_EQ(recorderRef.Lock(), nullptr);
    // A reference that was never set throws in the same way as one whose target died.
    EXPECT_THROW(Ref<GameObject>().Get(), DeadReferenceError);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject& object = GameObject::Create("a");
    Recorder& first = object.AddComponent<Recorder>();
    object.AddComponent<Recorder>().label = "second";
    // Just the component is destroyed. Lookups skip it at once, and the end of the frame takes it
    // off the object, which leaves one of the two.
    Destroy(first);
    EXPECT_EQ(object.GetComponent<Recorder>()->label, "second") << "dead components are not found";
    Frames(1);
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, HookExceptionIsLoggedAndFrameGoesOn) {
    Calls().clear();
    GameObject& object = GameObject::Create("a");
    object.AddComponent<Thrower>();
    // The Recorder is added after the Thrower, so its Update would be missing if the exception
    // broke off the pass.
    object.AddComponent<Recorder>();
    LogCapture capture;
    Frames(1);
    // The message joins the registered type name, the hook and the exception's text.
    EXPECT_THAT(capture.Texts(LogLevel::Error), ElementsAre("Test.Thrower.Update: boom"));
    EXPECT_THAT(Calls(), ::testing::Contains("r.Update"));
}

TEST_F(LifecycleTest, SurvivorsKeepAcrossSceneLoadOthersGo) {
    // The fixture's scene table stands in for the scene folder, so a scene can be loaded by this
    // name.
    scenes["Next"] = Json::parse(R"({"objects": [{"name": "fresh"}]})");
    GameObject& keep = GameObject::Create("keep");
    GameObject& keepChild = GameObject::Create("child");
    keepChild.transform().SetParent(&keep.transform());
    DontDestroyOnLoad(keepChild); // marks its root
    Ref<GameObject> gone(GameObject::Create("gone"));
    World::Get().LoadScene("Next");
    EXPECT_TRUE(gone) << "a load waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    // Finding the child by its path shows that it is still attached to its parent after the load.
    EXPECT_NE(GameObject::Find("keep/child"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(World::Get().activeSceneName(), "Next");
}

TEST_F(LifecycleTest, MissingSceneIsLoggedAndNothingIsLost) {
    GameObject::Create("stay");
    LogCapture capture;
    World::Get().LoadScene("Nowhere");
    // The load is tried at the end of this frame. The scene isn't found, so the current objects
    // are kept and an error is logged.
    Frames(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Scene 'Nowhere' couldn't be loaded: it is not in the scene folder"));
    EXPECT_NE(GameObject::Find("stay"), nullptr);
}

} // namespace
} // namespace engine
