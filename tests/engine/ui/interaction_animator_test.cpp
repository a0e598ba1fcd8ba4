#include "support/world_fixture.h"

#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Swatch : public Graphic {
    ENGINE_COMPONENT(Swatch, "Test.AnimatorSwatch", Graphic)
public:
    void Draw(const DrawContext&) const override {}
};
class AnimatorTest : public testing_support::WorldTest {
protected:
    static void SetUpTestSuite() { RegisterType<Swatch>(); }
};

// A panel that slides in from x = 0 to 100, grows from half size and fades in over 0.5 s, while
// its label fades out; and a looping spin of one turn a second.
const char* const kPanel = R"({
  "name": "Panel",
  "components": [
    {"type": "engine.CanvasGroup", "fields": {"alpha": 1}},
    {"type": "engine.Animator", "fields": {"clips": [
      {"name": "Pop", "length": 0.5, "curves": [
        {"property": "localPosition.x", "keys": [[0, 0], [0.5, 100]]},
        {"property": "localScale.x", "keys": [[0, 0.5], [0.5, 1]]},
        {"property": "localScale.y", "keys": [{"time": 0, "value": 0.5}, {"time": 0.5, "value": 1}]},
        {"property": "alpha", "keys": [[0, 0], [0.5, 1]]},
        {"path": "Label", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}
      ]},
      {"name": "Spin", "loop": true, "curves": [
        {"property": "localEulerAngles.z", "keys": [[0, 0], [1, 360]]}
      ]}
    ]}}
  ],
  "children": [{"name": "Label", "components": [{"type": "Test.AnimatorSwatch"}]}]
})";

TEST_F(AnimatorTest, ClipMovesScalesAndFadesOverItsLength) {
    GameObject* panel = SceneData::BuildObject(Json::parse(kPanel), nullptr, "test");
    ASSERT_NE(panel, nullptr);
    auto& animator = *panel->GetComponent<Animator>();
    auto& group = *panel->GetComponent<CanvasGroup>();
    auto& label = *panel->transform().Find("Label")->gameObject().GetComponent<Graphic>();
    EXPECT_FLOAT_EQ(animator.GetClipLength("Pop"), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("Spin"), 1.0f) << "a clip without a length lasts to its last key";
    EXPECT_FLOAT_EQ(animator.GetClipLength("Nope"), 0.0f);

    animator.Play("Pop");
    EXPECT_EQ(panel->transform().localPosition().x, 0.0f) << "the first pose shows at once";
    EXPECT_EQ(group.alpha, 0.0f);

    // Half of Pop has now run, so its linear curves stand midway: x is 50, the scale is 0.5 + 0.5
    // * 0.5 = 0.75, and both alphas are 0.5, one rising and the other falling.
    Frames(15);
    EXPECT_NEAR(panel->transform().localPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(panel->transform().localScale().x, 0.75f, 1e-5f);
    EXPECT_NEAR(panel->transform().localScale().y, 0.75f, 1e-5f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(label.color.a, 0.5f, 1e-5f) << "a graphic without a canvas group fades by its colour";
    AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(state.IsName("Pop"));
    EXPECT_NEAR(state.normalizedTime, 0.5f, 1e-4f);

    // That makes 60 frames, or 1 s, twice the clip's length. The pose stays at the last keys while
    // normalizedTime goes on counting to 2.
    Frames(45);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 100.0f)
        << "a clip that does not loop holds its end";
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 2.0f, 1e-4f);

    // Time starts again with the new state. 75 frames make 1.25 turns, or 450 degrees, which read
    // back as 90; normalizedTime keeps the finished loop in its whole part.
    animator.Play("Spin");
    Frames(75);
    EXPECT_NEAR(panel->transform().localEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownStatesAreReportedAndChangeNothing) {
    GameObject* panel = SceneData::BuildObject(Json::parse(kPanel), nullptr, "test");
    auto& animator = *panel->GetComponent<Animator>();
    animator.Play("Pop");
    // Capturing starts after the valid Play, so the warning can only come from the unknown name.
    LogCapture log;
    animator.Play("Gone");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'Panel': no state named 'Gone'"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Pop"));
}

TEST_F(AnimatorTest, DefaultStatePlaysWhenEnabled) {
    Json data = Json::parse(kPanel);
    // Index 1 is the Animator in kPanel's component list; a component inserted before it would
    // receive this field instead.
    data["components"][1]["fields"]["defaultState"] = "Spin";
    GameObject* panel = SceneData::BuildObject(data, nullptr, "test");
    EXPECT_TRUE(panel->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName("Spin"));
}

// Times outside the keys hold the nearest key's value. Linear at 0.25 gives 10 + 0.25 * 10 = 12.5.
// Constant keeps the left key until the next one is reached, so 0.99 gives 10 and 1.0 gives 20.
// Smooth eases the fraction t to 3t^2 - 2t^3: 0.25 becomes 0.15625, hence 11.5625.
TEST(AnimationCurveTest, InterpolationBetweenAndBeyondKeys) {
    AnimationCurve curve{.keys = {{0.0f, 10.0f}, {1.0f, 20.0f}, {2.0f, 0.0f}}};
    const struct {
        CurveInterpolation mode;
        float time;
        float value;
    } cases[] = {
        {CurveInterpolation::Linear, -1.0f, 10.0f},    {CurveInterpolation::Linear, 0.25f, 12.5f},
        {CurveInterpolation::Linear, 1.5f, 10.0f},     {CurveInterpolation::Linear, 3.0f, 0.0f},
        {CurveInterpolation::Constant, 0.99f, 10.0f},  {CurveInterpolation::Constant, 1.0f, 20.0f},
        {CurveInterpolation::Smooth, 0.25f, 11.5625f}, {CurveInterpolation::Smooth, 0.5f, 15.0f},
    };
    for (const auto& c : cases) {
        curve.interpolation = c.mode;
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << static_cast<int>(c.mode) << " at " << c.time;
    }
    EXPECT_EQ(AnimationCurve{}.Evaluate(1.0f), 0.0f);
}

} // namespace
} // namespace engine
