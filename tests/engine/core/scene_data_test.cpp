#include "support/world_fixture.h"

#include "engine/core/event.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_data_check.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

enum class Mode { Slow, Fast };

struct Row {
    int rank = 0;
    float size = 0.0f;
    // A key left out of a row's JSON keeps the default above: {"rank": 4} gives a size of 0.
    static void Reflect(StructBuilder<Row>& s) { s.Field("rank", &Row::rank).Field("size", &Row::size); }
};

class Target : public Component {
    ENGINE_COMPONENT(Target, "Test.Target", Component)
public:
    int hits = 0;
    int lastValue = -1;
    std::string seenName;
    void Hit() { ++hits; }
    void Take(int value) { lastValue = value; }
    void Aim(GameObject* object) { aims.push_back(object != nullptr ? object->Name() : "nothing"); }
    std::vector<std::string> aims;
    static void Reflect(TypeBuilder<Target>& t) {
        t.Method("Hit", &Target::Hit).Method("Take", &Target::Take).Method("Aim", &Target::Aim);
    }

protected:
    // Keeps the name as it is at the time of Awake, which shows whether a copy was renamed before
    // or after that call.
    void Awake() override { seenName = gameObject().Name(); }
};

class Holder : public Component {
    ENGINE_COMPONENT(Holder, "Test.Holder", Component)
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string text;
    Mode mode = Mode::Slow;
    Vec3 where{};
    Color tint{};
    std::vector<Row> rows;
    Ref<GameObject> other;
    Ref<Target> target;
    Ref<Transform> spot;
    Event<int> changed;
    bool targetKnownInAwake = false;
    static void Reflect(TypeBuilder<Holder>& t) {
        t.Field("flag", &Holder::flag)
            .Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("text", &Holder::text)
            .Field("mode", &Holder::mode)
            .Field("where", &Holder::where)
            .Field("tint", &Holder::tint)
            .Field("rows", &Holder::rows)
            .Field("other", &Holder::other)
            .Field("target", &Holder::target)
            .Field("spot", &Holder::spot)
            .Field("changed", &Holder::changed);
    }

protected:
    // References are resolved before any Awake, whatever the order of objects in the file.
    void Awake() override { targetKnownInAwake = static_cast<bool>(target); }
};

} // namespace
} // namespace engine

// Ties the texts in scene files to the values, so "Fast" is read as Mode::Fast. It stands outside
// namespace engine, hence the full names.
ENGINE_ENUM_NAMES(engine::Mode, {engine::Mode::Slow, "Slow"}, {engine::Mode::Fast, "Fast"})

namespace engine {
namespace {

class SceneDataTest : public testing_support::WorldTest {
protected:
    static void SetUpTestSuite() {
        RegisterType<Target>();
        RegisterType<Holder>();
    }
};

// The holder comes before the object it refers to, so ids 2 and 3 are still unknown when its
// fields are read from top to bottom. Id 2 is a GameObject and id 3 its component. The three
// listeners cover a method without argument, one that takes the event's value, and one with an
// argument fixed in the file.
const char* kScene = R"({"objects": [
  {"name": "holder", "tag": "Player", "layer": "Box", "transform": {"localPosition": [1, 2, 3]},
   "components": [{"type": "Test.Holder", "fields": {
      "flag": true, "count": 7, "speed": 2.5, "text": "hi", "mode": "Fast", "where": [1, 2],
      "tint": "#FF000080", "rows": [{"rank": 3, "size": 1.5}, {"rank": 4}],
      "other": {"ref": 2}, "target": {"ref": 2},
      "changed": [{"target": {"ref": 3}, "method": "Hit"},
                  {"target": {"ref": 3}, "method": "Take"},
                  {"target": {"ref": 2}, "method": "SetActive", "argument": false}]}}]},
  {"id": 2, "name": "target", "components": [{"type": "Test.Target", "id": 3}],
   "children": [{"name": "inner", "children": [{"name": "deep"}]}]}
]})";

TEST_F(SceneDataTest, SceneFileSetsFieldsOfEveryKindAndBindsListeners) {
    // LoadSceneNow finds the scene under this key.
    scenes["Main"] = Json::parse(kScene);
    ASSERT_TRUE(World::Get().LoadSceneNow("Main"));
    GameObject* holderObject = GameObject::Find("holder");
    ASSERT_NE(holderObject, nullptr);
    Holder& holder = *holderObject->GetComponent<Holder>();
    EXPECT_TRUE(holder.flag);
    EXPECT_EQ(holder.count, 7);
    EXPECT_FLOAT_EQ(holder.speed, 2.5f);
    EXPECT_EQ(holder.text, "hi");
    EXPECT_EQ(holder.mode, Mode::Fast);
    // The file gives only two numbers for "where", and the missing z becomes 0.
    EXPECT_EQ(holder.where, (Vec3{1, 2, 0}));
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128 of 255.
    EXPECT_FLOAT_EQ(holder.tint.a, 128.0f / 255.0f);
    ASSERT_EQ(holder.rows.size(), 2u);
    EXPECT_EQ(holder.rows[1].rank, 4);
    // The second row has no "size" in the file.
    EXPECT_FLOAT_EQ(holder.rows[1].size, 0.0f);
    EXPECT_EQ(holderObject->tag(), "Player");
    EXPECT_EQ(holderObject->layer(), Layers::NameToLayer("Box"));
    EXPECT_EQ(holderObject->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(holder.targetKnownInAwake);

    GameObject* targetObject = GameObject::Find("target");
    ASSERT_TRUE(holder.other);
    EXPECT_EQ(&holder.other.Get(), targetObject);
    Target& target = *targetObject->GetComponent<Target>();
    EXPECT_EQ(&holder.target.Get(), &target);

    // A path names each step from the root object down through its children.
    EXPECT_NE(GameObject::FindByPath("target/inner/deep"), nullptr);
    // One Invoke reaches all three listeners: Hit ignores the 42, Take stores it, and SetActive
    // gets the false from the file instead.
    holder.changed.Invoke(42);
    EXPECT_EQ(target.hits, 1);
    EXPECT_EQ(target.lastValue, 42) << "the event's argument reaches a one-argument method";
    EXPECT_FALSE(targetObject->activeSelf()) << "a fixed argument goes to SetActive";
}

// An object bound as a listener's argument is held weakly: once it is destroyed (and freed at the
// end of its frame), raising the event skips that listener with an error instead of reading it.
TEST_F(SceneDataTest, ListenerArgumentDestroyedSinceIsNeverPassedOn) {
    scenes["Aim"] = Json::parse(R"({"objects": [
      {"name": "holder", "components": [{"type": "Test.Holder", "fields": {"changed": [
          {"target": {"ref": 3}, "method": "Aim", "argument": {"ref": 4}},
          {"target": {"ref": 3}, "method": "Hit"}]}}]},
      {"name": "target", "components": [{"type": "Test.Target", "id": 3}]},
      {"name": "victim", "id": 4}]})");
    ASSERT_TRUE(World::Get().LoadSceneNow("Aim"));
    Holder& holder = *GameObject::Find("holder")->GetComponent<Holder>();
    Target& target = *GameObject::Find("target")->GetComponent<Target>();
    holder.changed.Invoke(1);
    Destroy(*GameObject::Find("victim"));
    Frames(1);
    LogCapture capture;
    holder.changed.Invoke(2);
    EXPECT_THAT(target.aims, ::testing::ElementsAre("victim"));
    EXPECT_EQ(target.hits, 2) << "the listeners after it still run";
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ::testing::ElementsAre("Test.Target.Aim: destroyed engine object dereferenced"));
}

TEST_F(SceneDataTest, BadValuesAndUnknownTypesAreLoggedNotFatal) {
    scenes["Bad"] = Json::parse(R"({"objects": [
      {"name": "a", "components": [{"type": "Test.Nope"},
                                   {"type": "Test.Holder", "fields": {"count": "many", "missing": 1,
                                                                      "target": {"ref": 99}}}]}]})");
    LogCapture capture;
    // The load still succeeds: an unknown component type or a bad field costs only that part, not
    // the scene.
    ASSERT_TRUE(World::Get().LoadSceneNow("Bad"));
    EXPECT_THAT(
        capture.Texts(LogLevel::Error),
        ::testing::ElementsAre("scene 'Bad': unknown component type 'Test.Nope' on 'a'",
                               ::testing::StartsWith("scene 'Bad': field 'count' of Test.Holder on 'a':"),
                               "scene 'Bad': field 'target' of Test.Holder on 'a': no object with id 99"));
    // An unknown field name is only a warning, while a value that does not fit its field is an
    // error.
    EXPECT_THAT(capture.Texts(LogLevel::Warning),
                ::testing::ElementsAre("scene 'Bad': Test.Holder has no field 'missing'"));
    // "many" is no number, so count keeps its default. The component itself exists in spite of its
    // bad fields.
    EXPECT_EQ(GameObject::Find("a")->GetComponent<Holder>()->count, 0);
}

// Numbers no field can hold are refused one by one, never converted (1e300 into an int is undefined).
TEST_F(SceneDataTest, NumbersAFieldCannotHoldAreLoggedAndLeaveTheField) {
    scenes["Huge"] = Json::parse(R"({"objects": [
      {"name": "a", "layer": 4294967297,
       "components": [{"type": "Test.Holder", "fields": {"count": 1e300, "speed": -1e300, "mode": 4294967297,
                                                         "where": [1e39, 0], "rows": [{"rank": 2147483648}]}}]}]})");
    LogCapture capture;
    ASSERT_TRUE(World::Get().LoadSceneNow("Huge"));
    const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) {
                                return line.find("the layer 4294967297") != std::string::npos;
                            }),
              1);
    for (const char* field : {"'count'", "'speed'", "'mode'", "'where'", "'rows'"}) {
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& line) {
                                    return line.find(field) != std::string::npos &&
                                           line.find("out of range") != std::string::npos;
                                }),
                  1)
            << field;
    }
    const Holder* holder = GameObject::Find("a")->GetComponent<Holder>();
    EXPECT_EQ(holder->count, 0);
    EXPECT_EQ(holder->speed, 0.0f);
    EXPECT_EQ(holder->mode, Mode::Slow);
}

// A member of the wrong type refuses the whole scene, named with the path to the member; the scene
// that was there stays.
TEST_F(SceneDataTest, AMemberOfTheWrongTypeRefusesTheSceneAndKeepsTheCurrentOne) {
    scenes["Main"] = Json::parse(R"({"objects": [{"name": "kept"}]})");
    ASSERT_TRUE(World::Get().LoadSceneNow("Main"));
    const struct {
        const char* scene;
        const char* problem;
    } cases[] = {
        {R"({"objects": [{"name": 5}]})", R"(objects[0]: "name" must be a string)"},
        {R"({"objects": [{"name": "a", "active": 1}]})", R"(objects[0] "a": "active" must be true or false)"},
        {R"({"objects": [{"name": "a", "rect": "yes"}]})", R"(objects[0] "a": "rect" must be true or false)"},
        {R"({"objects": [{}, {"name": "b", "children": [{"name": "c", "tag": 3}]}]})",
         R"(objects[1].children[0] "c": "tag" must be a string)"},
        {R"({"objects": [{"name": "a", "components": [{"type": 7}]}]})",
         R"(objects[0] "a": components[0]: "type" must be a string)"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Test.Target", "enabled": 0}]}]})",
         R"(objects[0] "a": components[0]: "enabled" must be true or false)"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Test.Holder", "fields": []}]}]})",
         R"(objects[0] "a": components[0]: "fields" must be an object)"},
        {R"({"objects": [{"name": "a", "children": {"name": "b"}}]})",
         R"(objects[0] "a": "children" must be an array)"},
        {R"({"objects": [{"name": "a", "layer": true}]})",
         R"(objects[0] "a": "layer" must be a string or a whole number)"},
        {R"({"objects": [3]})", "objects[0] must be an object"},
        {R"({"objects": {}})", R"(a scene must be {"objects": [...]})"},
    };
    for (const auto& c : cases) {
        scenes["Broken"] = Json::parse(c.scene);
        LogCapture capture;
        EXPECT_FALSE(World::Get().LoadSceneNow("Broken")) << c.scene;
        EXPECT_EQ(capture.Texts(LogLevel::Error),
                  std::vector<std::string>{std::string("Scene 'Broken' couldn't be loaded: ") + c.problem});
        EXPECT_EQ(World::Get().activeSceneName(), "Main");
        EXPECT_NE(GameObject::Find("kept"), nullptr);
    }
}

TEST_F(SceneDataTest, TreesNestedBeyondTheLimitAreRefused) {
    Json deepest = Json::object({{"name", "leaf"}});
    for (int i = 0; i <= SceneData::kDeepestNesting; ++i) {
        deepest = Json::object({{"children", Json::array({deepest})}});
    }
    LogCapture capture;
    EXPECT_EQ(SceneData::BuildObject(deepest, nullptr, "test"), nullptr);
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ::testing::ElementsAre(::testing::EndsWith(R"("leaf": nested deeper than 64 levels)")));
    EXPECT_TRUE(World::Get().roots().empty());
}

TEST_F(SceneDataTest, TemplateCopiesAreNamedAsCopiesAndAwakeWithThatName) {
    Template box("Box", Json::parse(R"({"name": "Box", "components": [{"type": "Test.Target"}],
                                        "children": [{"name": "label"}]})"));
    GameObject& parent = GameObject::Create("board");
    GameObject& first = Instantiate(box, &parent.transform());
    GameObject& second = Instantiate(box, &parent.transform());
    EXPECT_EQ(first.Name(), "Box(Clone)");
    // The name was recorded in Awake, so the copy had its "(Clone)" name before Awake ran.
    EXPECT_EQ(first.GetComponent<Target>()->seenName, "Box(Clone)");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(parent.transform().childCount(), 2u);
    // The children of the template are built along with each copy.
    EXPECT_NE(first.transform().Find("label"), nullptr);
}

TEST_F(SceneDataTest, CopyOfLiveObjectKeepsInnerAndOuterReferences) {
    GameObject& outside = GameObject::Create("outside");
    Target& outsideTarget = outside.AddComponent<Target>();
    GameObject& original = GameObject::Create("item");
    Holder& holder = original.AddComponent<Holder>();
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&original.transform());
    holder.other = Ref<GameObject>(child);
    holder.target = Ref<Target>(outsideTarget);
    holder.spot = Ref<Transform>(child.transform());
    holder.count = 5;

    GameObject& copy = Instantiate(original);
    Holder& copied = *copy.GetComponent<Holder>();
    EXPECT_EQ(copied.count, 5);
    Transform* copiedChild = copy.transform().Find("child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(&copied.other.Get(), &copiedChild->gameObject())
        << "a reference inside the copied tree points into the copy";
    EXPECT_EQ(copied.spot.Lock(), copiedChild) << "so does one to a transform, which has no id of its own";
    EXPECT_EQ(&copied.target.Get(), &outsideTarget) << "a reference outside it is kept";
}

} // namespace
} // namespace engine
