#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "support/world_fixture.h"

#include <cmath>

namespace engine {
namespace {

class OrthographicCamera : public testing_support::WorldTest {
protected:
    // The default tag makes the new camera a candidate for Camera::main(); pass another tag to
    // keep it out.
    static Camera& MakeCamera(const std::string& name, const std::string& tag = "MainCamera") {
        GameObject& object = GameObject::Create(name);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }
};

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << label;
}

// 720 × 1280 with an orthographic size of 5: 128 pixels per unit, the camera at the centre.
TEST_F(OrthographicCamera, ConvertsBetweenScreenAndWorldOnAMovedCamera) {
    Camera& camera = MakeCamera("Camera");
    camera.transform().SetPosition({3, -2, -10});
    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    // In the last case 488 is 128 pixels right of centre, or 1 unit, and 896 is 256 pixels above
    // it, or 2 units, giving {4, 0}. The screen z is the distance from the camera, so 4 in front
    // of -10 is -6.
    const Case cases[] = {
        {{360, 640, 10}, {3, -2, 0}},
        {{0, 0, 10}, {3 - 360.0f / 128.0f, -7, 0}},
        {{720, 1280, 10}, {3 + 360.0f / 128.0f, 3, 0}},
        {{488, 896, 4}, {4, 0, -6}},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, label);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, label);
    }
}

TEST_F(OrthographicCamera, ViewFollowsScreenSizeAndOrthographicSize) {
    Camera& camera = MakeCamera("Camera");
    camera.orthographicSize = 6.4f;
    Screen::SetSize(1080, 1920);
    // 1920 pixels over twice the size of 6.4 is 150, so half the width, 540 pixels, is 3.6 units.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 150.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);
    ExpectNear(camera.ScreenToWorldPoint({1080, 1920, 0}), {3.6f, 6.4f, 0}, "top right");
    // A size of zero would lead to a division by zero; the result need only be finite.
    camera.orthographicSize = 0;
    const Vec3 degenerate = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(degenerate.x) && std::isfinite(degenerate.y));
}

TEST_F(OrthographicCamera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Untagged", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& disabled = MakeCamera("Disabled");
    disabled.SetEnabled(false);
    Camera& inactive = MakeCamera("Inactive");
    inactive.gameObject().SetActive(false);
    Camera& first = MakeCamera("First");
    MakeCamera("Second");
    EXPECT_EQ(Camera::main(), &first);
    // Once enabled again it wins over "First", because it was created earlier.
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &disabled);
    // The destroyed camera must drop out of the search at once, with no frame in between.
    Destroy(disabled.gameObject());
    EXPECT_EQ(Camera::main(), &first);
}

TEST(ScreenFacts, SizeChangesAreCountedAndKeptPositive) {
    Screen::Reset();
    // Compared relative to this value, so earlier changes in the same process do not matter.
    const auto before = Screen::changeCount();
    Screen::SetSize(720, 1280);
    // Setting the size it already has is not a change.
    EXPECT_EQ(Screen::changeCount(), before);
    Screen::SetSize(1080, 0);
    EXPECT_EQ(Screen::changeCount(), before + 1);
    EXPECT_EQ(Screen::width(), 1080);
    // A height of 0 is raised to 1.
    EXPECT_EQ(Screen::height(), 1);
    Screen::Reset();
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
}

} // namespace
} // namespace engine
