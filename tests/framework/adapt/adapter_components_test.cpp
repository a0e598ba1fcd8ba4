#include "support/world_fixture.h"

#include "engine/scene2d/camera.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/adapt/canvas_scaler_adapter.h"
#include "framework/adapt/orthographic_camera_adapter.h"

namespace TOOLS {
namespace {

class AdapterTest : public testing_support::WorldTest {
protected:
    // A canvas with a scaler from data, so the adapter's Awake sees the table.
    engine::GameObject& Canvas(const char* scaleMode, const char* rows) {
        // scaleMode lands inside JSON quotes, while rows is pasted in as a complete JSON array.
        // The authored match of 0.25 appears in none of the tables, so a value that was left alone
        // can be told from one that was written.
        const std::string data = std::string(R"({"name": "Canvas", "rect": true, "components": [
            {"type": "engine.Canvas"},
            {"type": "engine.CanvasScaler", "fields": {"uiScaleMode": ")") +
                                 scaleMode + R"(", "matchWidthOrHeight": 0.25}},
            {"type": "TOOLS.CanvasScalerAdapter", "fields": {"screenMatches": )" +
                                 rows + "}}]}";
        return *engine::SceneData::BuildObject(engine::Json::parse(data), nullptr, "test");
    }
};

TEST_F(AdapterTest, FirstRowOfTheScreensClassSetsTheMatch) {
    struct Case {
        int width, height;
        ScreenRatioType type;
        float match;
    };
    // The second 16:9 row would give 0.9 if later rows won. There is deliberately no 16:10 row.
    const char* rows = R"([{"tp": "screen_18_9", "match": 1}, {"tp": "screen_16_9", "match": 0.5},
                           {"tp": "screen_16_9", "match": 0.9}, {"tp": "screen_4_3", "match": 0}])";
    const Case cases[] = {
        {1080, 2340, ScreenRatioType::screen_18_9, 1.0f},
        {720, 1280, ScreenRatioType::screen_16_9, 0.5f},
        {1920, 1080, ScreenRatioType::screen_4_3, 0.0f},
        {800, 1280, ScreenRatioType::screen_16_10, 0.25f},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        engine::GameObject& canvas = Canvas("ScaleWithScreenSize", rows);
        EXPECT_EQ(canvas.GetComponent<CanvasScalerAdapter>()->ratioType(), c.type)
            << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(canvas.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.match)
            << c.width << "x" << c.height << " (no row for 16:10 keeps the authored value)";
    }
}

TEST_F(AdapterTest, EmptyTableOrOtherScaleModeLeavesEverything) {
    engine::Screen::SetSize(1080, 2340);
    engine::GameObject& empty = Canvas("ScaleWithScreenSize", "[]");
    // This screen is 2.17 times as tall as wide and would class as 18:9, so 16:9 here is the
    // adapter's starting value and shows that no classification was stored.
    EXPECT_EQ(empty.GetComponent<CanvasScalerAdapter>()->ratioType(), ScreenRatioType::screen_16_9);
    engine::GameObject& constant = Canvas("ConstantPixelSize", R"([{"tp": "screen_18_9", "match": 1}])");
    EXPECT_EQ(constant.GetComponent<CanvasScalerAdapter>()->ratioType(), ScreenRatioType::screen_16_9);
    // The row matches the screen and would have written 1, so the scale mode alone holds it back.
    EXPECT_FLOAT_EQ(constant.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 0.25f);
}

TEST_F(AdapterTest, CameraIsFittedOnceBetweenHeightAndDesignWidth) {
    const auto camera = [](bool orthographic) -> engine::Camera& {
        engine::Json data = engine::Json::parse(R"({"name": "Camera", "components": [
            {"type": "engine.Camera", "fields": {"orthographicSize": 5}},
            {"type": "TOOLS.OrthographicCameraAdapter"}]})");
        // Set before the build, because the adapter decides while the object is being made.
        data["components"][0]["fields"]["orthographic"] = orthographic;
        return *engine::SceneData::BuildObject(data, nullptr, "test")->GetComponent<engine::Camera>();
    };
    engine::Screen::SetSize(1080, 2340);
    // The width is 0.4615 of the height, so fitting the design width needs 0.5625 * 5 / 0.4615 =
    // 6.094; the mean with 5 is 5.547.
    EXPECT_NEAR(camera(true).orthographicSize, 5.547f, 0.001f);
    EXPECT_FLOAT_EQ(camera(false).orthographicSize, 5.0f);
    engine::Screen::SetSize(720, 1280);
    // 720 by 1280 is the design ratio, so both sizes agree and nothing changes.
    EXPECT_FLOAT_EQ(camera(true).orthographicSize, 5.0f);
}

} // namespace
} // namespace TOOLS
