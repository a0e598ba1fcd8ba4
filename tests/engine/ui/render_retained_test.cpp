// Labels keep what they drew and draw it again while nothing of theirs changes: a frame drawn that
// way, after any change to the scene, is the frame a fresh renderer draws of the same scene.

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "render_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

class RetainedLabels : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseScreen(360, 640);
        Canvas& canvas = MakeCanvas();
        panel = &MakeImage(canvas.transform(), "Panel", {20, 300, 320, 200}, {0.2f, 0.3f, 0.4f, 1});
        title = &MakeText(canvas.transform(), "Title", "Slide Puzzle", {20, 560, 320, 60});
        clock = &MakeText(panel->transform(), "Clock", "12.3", {20, 20, 140, 50});
        moves = &MakeText(panel->transform(), "Moves", "7 moves", {160, 20, 150, 50});
        other = &MakeImage(canvas.transform(), "Other", {40, 60, 280, 120}, {0.5f, 0.1f, 0.1f, 1});
    }

    static Text& MakeText(Transform& parent, const std::string& name, const std::string& content, Rect area) {
        RectTransform& rect =
            MakeRect(parent, name, {0, 0}, {0, 0}, {area.width, area.height}, {area.x, area.y}, {0, 0});
        Text& text = rect.gameObject().AddComponent<Text>();
        text.text = content;
        text.fontSize = 28;
        text.color = {1, 1, 1, 1};
        text.alignment = TextAnchor::MiddleCenter;
        return text;
    }

    PixelImage Step() {
        Frames(1);
        return renderer->ReadPixels();
    }

public:
    // Open to the cases' steps, which see the fixture from outside.
    Image* panel = nullptr;
    Image* other = nullptr;
    Text* title = nullptr;
    Text* clock = nullptr;
    Text* moves = nullptr;
};

TEST_F(RetainedLabels, AFrameDrawnFromWhatLabelsKeptIsTheFrameDrawnAfresh) {
    struct Case {
        const char* name;
        // Changes the scene; frames are drawn after each step, the last one compared.
        std::vector<std::function<void(RetainedLabels&)>> steps;
    };
    const Case cases[] = {
        {"nothing changes", {[](RetainedLabels&) {}}},
        {"a label moves", {[](RetainedLabels& t) {
             t.moves->transform().SetLocalPosition({170.4f, 30, 0});
         }}},
        {"its parent moves", {[](RetainedLabels& t) {
             t.panel->gameObject().rectTransform()->SetAnchoredPosition({24, 280});
         }}},
        {"a label's colour changes", {[](RetainedLabels& t) {
             t.clock->color = {1, 0.8f, 0.2f, 1};
         }}},
        {"a label fades", {[](RetainedLabels& t) {
             t.title->color = {1, 1, 1, 0.5f};
         }}},
        {"a canvas group fades the panel",
         {[](RetainedLabels& t) { t.panel->gameObject().AddComponent<CanvasGroup>().alpha = 0.4f; }}},
        {"a label's text changes", {[](RetainedLabels& t) { t.clock->text = "12.4"; }}},
        {"a label's font size changes", {[](RetainedLabels& t) { t.moves->fontSize = 20; }}},
        {"a label is hidden", {[](RetainedLabels& t) { t.clock->gameObject().SetActive(false); }}},
        // While it is hidden another label renders new runs, which lets the hidden one's go.
        {"a hidden label shows again",
         {[](RetainedLabels& t) { t.clock->gameObject().SetActive(false); },
          [](RetainedLabels& t) { t.moves->text = "8 moves"; },
          [](RetainedLabels& t) { t.moves->text = "9 moves"; },
          [](RetainedLabels& t) { t.clock->gameObject().SetActive(true); }}},
        {"a label is disabled and enabled",
         {[](RetainedLabels& t) { t.title->SetEnabled(false); },
          [](RetainedLabels& t) { t.title->text = "Paused"; },
          [](RetainedLabels& t) { t.title->SetEnabled(true); }}},
        {"a label moves to another parent",
         {[](RetainedLabels& t) { t.clock->transform().SetParent(&t.other->transform(), false); }}},
        {"a label goes behind a new sibling",
         {[](RetainedLabels& t) { t.moves->transform().SetAsFirstSibling(); }}},
        {"a label is destroyed", {[](RetainedLabels& t) { Destroy(t.moves->gameObject()); }}},
        {"a label is destroyed and another takes its place",
         {[](RetainedLabels& t) { Destroy(t.moves->gameObject()); },
          [](RetainedLabels& t) {
              MakeText(t.panel->transform(), "Moves", "7 moves", {160, 24, 150, 50});
          }}},
    };
    for (const Case& c : cases) {
        SetUp();
        Step();
        Step();
        PixelImage retained;
        for (const auto& step : c.steps) {
            step(*this);
            retained = Step();
        }
        const std::size_t kept = system->textRenderer().GetStats().retainedDraws;
        UseScreen(360, 640);
        const PixelImage fresh = Step();
        EXPECT_GT(kept, 0u) << c.name;
        EXPECT_EQ(system->textRenderer().GetStats().retainedDraws, 0u) << c.name;
        EXPECT_TRUE(retained.pixels == fresh.pixels) << c.name;
        TearDown();
    }
    SetUp();
}

TEST_F(RetainedLabels, OnlyLabelsThatChangedAreLaidOutAgain) {
    Step();
    const TextRenderer::Stats before = system->textRenderer().GetStats();
    clock->text = "12.4";
    moves->transform().SetLocalPosition({170.4f, 30, 0});
    Step();
    const TextRenderer::Stats& after = system->textRenderer().GetStats();
    EXPECT_EQ(after.layoutsMade - before.layoutsMade, 1u);
    EXPECT_EQ(after.retainedDraws - before.retainedDraws, 1u) << "the title only";
}

} // namespace
} // namespace engine::test
