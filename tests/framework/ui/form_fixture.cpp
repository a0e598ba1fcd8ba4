#include "form_fixture.h"

#include "engine/assets/asset_memory.h"
#include "engine/assets/asset_test_content.h"
#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/scene2d/screen.h"
#include "engine/ui/event_system.h"
#include "framework/assets/asset_boundle_manager.h"

#include <chrono>
#include <thread>

namespace forms_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;

Json Stretched() {
    return {
        {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"anchoredPosition", {0, 0, 0}}, {"sizeDelta", {0, 0}}};
}

// Both anchors lie on the same point, so sizeDelta is the size itself, in canvas units.
Json Centred(float width, float height) {
    return {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"sizeDelta", {width, height}}};
}

// Gives an object a graphic that a tap can hit; objects in these forms without one let taps
// through.
Json ImageComponent() {
    return {{"type", "engine.Image"}, {"fields", {{"color", {1, 1, 1, 1}}}}};
}

// The id of 1 is what children use to refer to their form, as the close button in TestAnimatedForm
// does with its ref of 1. An id is local to its template, so all forms can use the same one.
Json Form(const std::string& name, const char* formType, const char* showMode, const char* lucency,
          Json children = Json::array()) {
    // Placed off-centre on purpose: the form must stretch itself over the canvas.
    return {{"name", name},
            {"id", 1},
            {"rect", true},
            {"transform",
             {{"anchorMin", {0.5, 0.5}},
              {"anchorMax", {0.5, 0.5}},
              {"anchoredPosition", {40, 50, 7}},
              {"sizeDelta", {300, 200}}}},
            {"components",
             {{{"type", "TOOLS.BaseUIForm"},
               {"fields",
                {{"uiType", {{"formType", formType}, {"showMode", showMode}, {"lucencyType", lucency}}}}}}}},
            {"children", std::move(children)}};
}

// Covers the screen point that the tests tap. Extra components go behind the image and the button
// in the component list.
Json CentreButton(Json extraComponents = Json::array()) {
    Json components = {ImageComponent(), {{"type", "engine.Button"}}};
    for (Json& extra : extraComponents) {
        components.push_back(std::move(extra));
    }
    return {{"name", "Button"}, {"rect", true}, {"transform", Centred(100, 100)}, {"components", components}};
}

// Shrinks the width from 1 to 0 over the whole clip, so the last key lies exactly at the clip's
// length.
Json ScaleClip(const std::string& name, float seconds) {
    return {{"name", name},
            {"length", seconds},
            {"curves", {{{"property", "localScale.x"}, {"keys", {{0, 1}, {seconds, 0}}}}}}};
}

Json AnimatedPart(const std::string& name, const std::string& clip, float seconds) {
    return {{"name", name},
            {"rect", true},
            {"transform", Stretched()},
            {"components",
             {{{"type", "engine.Animator"}, {"fields", {{"clips", Json::array({ScaleClip(clip, seconds)})}}}},
              {{"type", "TOOLS.InOutAnimation"}, {"fields", {{"outAni", ScaleClip(clip, seconds)}}}}}}};
}

void WriteJson(const fs::path& file, const Json& json) {
    asset_test::WriteBytes(file, json.dump(2));
}

class FormContent {
public:
    FormContent() {
        const fs::path bundle = scratch_.Path() / "content/bundles/toolsassets";
        fs::create_directories(bundle / "forms");
        fs::copy_file(fs::path(SLIDEPUZZLE_SOURCE_DIR) / "content/bundles/toolsassets/_uimaskpanel.json",
                      bundle / "_uimaskpanel.json");
        WriteJson(bundle / "forms/TestNormalForm.json",
                  Form("TestNormalForm", "Normal", "Normal", "Lucency", Json::array({CentreButton()})));
        WriteJson(
            bundle / "forms/TestPopupForm.json",
            Form("TestPopupForm", "PopUP", "Normal", "TransLucency",
                 {{{"name", "Panel"},
                   {"rect", true},
                   {"transform", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"sizeDelta", {50, 50}}}},
                   {"components", Json::array({ImageComponent()})}}}));
        WriteJson(bundle / "forms/TestHideBelowForm.json",
                  Form("TestHideBelowForm", "Normal", "ReverseChange", "ImPenetrable"));
        WriteJson(bundle / "forms/TestPassForm.json", Form("TestPassForm", "Normal", "Normal", "Pentrate"));
        WriteJson(
            bundle / "forms/TestAnimatedForm.json",
            Form(
                "TestAnimatedForm", "Normal", "Normal", "Lucency",
                {AnimatedPart("QuickPart", "QuickOut", 0.3f), AnimatedPart("SlowPart", "SlowOut", 0.5f),
                 CentreButton({{{"type", "TOOLS.CloseFormButton"}, {"fields", {{"form", {{"ref", 1}}}}}}})}));
        WriteJson(
            bundle / "forms/TestNoOutClipForm.json",
            Form("TestNoOutClipForm", "Normal", "Normal", "Lucency",
                 {{{"name", "Part"},
                   {"rect", true},
                   {"components", {{{"type", "engine.Animator"}}, {{"type", "TOOLS.InOutAnimation"}}}}}}));
        built_ = asset_test::BuildContent(scratch_.Path() / "content", scratch_.Path() / "data");
    }
    fs::path Streaming() const { return scratch_.Path() / "data/StreamingAssets"; }
    const testing::AssertionResult& Built() const { return built_; }

private:
    asset_test::ScratchFolder scratch_;
    // Starts out as a failure and becomes a success only through the result of the build.
    testing::AssertionResult built_ = testing::AssertionFailure();
};

const FormContent& Content() {
    // Built on first use and shared by all tests in the process; a failed build is not repeated
    // but reported by each SetUp.
    static const FormContent content;
    return content;
}

// Both scenes use the same tag and differ in the canvas name, which lets a test tell which scene's
// canvas it has found.
Json SceneWithCanvas(const std::string& canvasName) {
    return {{"objects",
             {{{"name", canvasName},
               {"tag", "_UICanvas"},
               {"rect", true},
               {"components", {{{"type", "engine.Canvas"}}}}}}}};
}

} // namespace

void FormTest::SetUp() {
    WorldTest::SetUp();
    ASSERT_TRUE(Content().Built());
    engine::Input::Install();
    engine::EventSystem::Install();
    engine::Application::SetStreamingAssetsPath(Content().Streaming().string());
    scenes["First"] = SceneWithCanvas("Canvas");
    scenes["Next"] = SceneWithCanvas("NextCanvas");
    ASSERT_TRUE(engine::World::Get().LoadSceneNow("First"));

    bool loaded = false;
    TOOLS::AssetBoundleManager::GetInstance().InitToolsAsset([&loaded] { loaded = true; });
    // The bundle is read on a worker thread in real time.
    for (int frame = 0; frame < 5000 && !loaded; ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(loaded);
}

void FormTest::TearDown() {
    WorldTest::TearDown();
}

engine::GameObject& FormTest::Canvas() {
    // Looked up by tag on each call, so the result follows a scene change and depends on the tag
    // still being set.
    engine::GameObject* canvas = engine::GameObject::FindWithTag("_UICanvas");
    EXPECT_NE(canvas, nullptr);
    return *canvas;
}

std::vector<std::string> FormTest::CanvasChildren() {
    std::vector<std::string> names;
    for (engine::Transform* child : Canvas().transform().children()) {
        names.push_back(child->gameObject().Name());
    }
    return names;
}

// Press and release fall into separate frames, so a tap moves the clock on by two frames, about
// 0.033 s. Tests that time an animation have to count them.
void FormTest::Tap(engine::Vec2 at) {
    engine::Input::QueuePointer(1, engine::PointerPhase::Down, at);
    Frames(1);
    engine::Input::QueuePointer(1, engine::PointerPhase::Up, at);
    Frames(1);
}

} // namespace forms_test
