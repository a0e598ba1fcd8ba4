// What drawing keeps between frames (the canvases and their graphics, collected again only after
// the hierarchy changed; world placements, made again only when a transform or a parent's
// changed): a frame drawn from what was kept, after any change to the scene, is the frame drawn
// with everything collected and placed afresh.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "render_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

class KeptBetweenFrames : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseScreen(360, 640);
        Canvas& back = MakeCanvas("Back");
        front = &MakeCanvas("Front", 1);
        panel = &MakeImage(back.transform(), "Panel", {20, 300, 320, 200}, {0.2f, 0.3f, 0.4f, 1});
        tile = &MakeImage(panel->transform(), "Tile", {20, 20, 90, 90}, {0.9f, 0.8f, 0.1f, 1});
        badge = &MakeImage(tile->transform(), "Badge", {10, 10, 30, 30}, {0.1f, 0.7f, 0.3f, 1});
        // Stretched over its parent by anchors: follows the parent's size.
        RectTransform& fill = MakeRect(panel->transform(), "Fill", {0, 0}, {1, 0.2f}, {-20, 0}, {0, 0});
        fill.gameObject().AddComponent<Image>().color = {0.6f, 0.6f, 0.6f, 1};
        nested = &MakeRect(panel->transform(), "Nested", {0, 0}, {0, 0}, {100, 60}, {200, 120}, {0, 0})
                      .gameObject()
                      .AddComponent<Canvas>();
        MakeImage(nested->transform(), "InNested", {5, 5, 50, 40}, {0.8f, 0.2f, 0.6f, 1});
        other = &MakeImage(front->transform(), "Other", {40, 60, 280, 120}, {0.5f, 0.1f, 0.1f, 1});
    }

    PixelImage Step() {
        Frames(1);
        return renderer->ReadPixels();
    }

public:
    // Open to the cases' steps, which see the fixture from outside.
    void Resize(int width, int height) { UseScreen(width, height); }
    Canvas* front = nullptr;
    Canvas* nested = nullptr;
    Image* panel = nullptr;
    Image* tile = nullptr;
    Image* badge = nullptr;
    Image* other = nullptr;
};

TEST_F(KeptBetweenFrames, AFrameDrawnFromWhatWasKeptIsTheFrameDrawnAfresh) {
    using Change = std::function<void(KeptBetweenFrames&)>;
    struct Case {
        const char* name;
        // Changes the scene; a frame is drawn after each step, the last one compared.
        std::vector<Change> steps;
    };
    const Case cases[] = {
        {"nothing changes", {[](KeptBetweenFrames&) {}}},
        {"an image moves", {[](KeptBetweenFrames& t) {
             t.tile->transform().SetLocalPosition({40, 30, 0});
         }}},
        {"its parent moves", {[](KeptBetweenFrames& t) {
             t.panel->rectTransform()->SetAnchoredPosition({24, 280});
         }}},
        {"a parent's fields are written directly",
         {[](KeptBetweenFrames& t) { t.panel->rectTransform()->anchoredPosition3D.x = 31; }}},
        {"a parent's size changes", {[](KeptBetweenFrames& t) {
             t.panel->rectTransform()->sizeDelta = {300, 240};
         }}},
        {"anchors and pivot change", {[](KeptBetweenFrames& t) {
             RectTransform& rect = *t.tile->rectTransform();
             rect.anchorMin = {0.5f, 0.5f};
             rect.anchorMax = {0.5f, 0.5f};
             rect.pivot = {0.5f, 0.5f};
         }}},
        {"a parent turns and scales", {[](KeptBetweenFrames& t) {
             t.tile->transform().SetLocalEulerAngles({0, 0, 30});
             t.tile->transform().SetLocalScale({1.5f, 1.5f, 1});
         }}},
        {"an image moves back and forth",
         {[](KeptBetweenFrames& t) {
              t.tile->transform().SetLocalPosition({40, 30, 0});
          },
          [](KeptBetweenFrames& t) {
              t.tile->transform().SetLocalPosition({20, 20, 0});
          }}},
        {"an object is deactivated", {[](KeptBetweenFrames& t) { t.tile->gameObject().SetActive(false); }}},
        {"and activated again",
         {[](KeptBetweenFrames& t) { t.tile->gameObject().SetActive(false); },
          [](KeptBetweenFrames& t) { t.tile->gameObject().SetActive(true); }}},
        {"an image is disabled", {[](KeptBetweenFrames& t) { t.badge->SetEnabled(false); }}},
        {"a nested canvas is disabled", {[](KeptBetweenFrames& t) { t.nested->SetEnabled(false); }}},
        {"a root canvas is disabled", {[](KeptBetweenFrames& t) { t.front->SetEnabled(false); }}},
        {"an image moves to another canvas",
         {[](KeptBetweenFrames& t) { t.tile->transform().SetParent(&t.other->transform(), false); }}},
        {"an image goes behind its siblings",
         {[](KeptBetweenFrames& t) { t.tile->transform().SetAsLastSibling(); }}},
        {"the canvases swap their order", {[](KeptBetweenFrames& t) {
             t.front->sortingOrder = -1;
             t.front->transform().SetAsFirstSibling();
         }}},
        {"an object is destroyed", {[](KeptBetweenFrames& t) { Destroy(t.tile->gameObject()); }}},
        {"an image component is destroyed", {[](KeptBetweenFrames& t) { Destroy(*t.panel); }}},
        {"an image is added", {[](KeptBetweenFrames& t) {
             MakeImage(t.panel->transform(), "New", {150, 30, 60, 60}, {1, 1, 1, 1});
         }}},
        {"a canvas group fades the panel",
         {[](KeptBetweenFrames& t) { t.panel->gameObject().AddComponent<CanvasGroup>().alpha = 0.4f; },
          [](KeptBetweenFrames& t) { t.panel->gameObject().GetComponent<CanvasGroup>()->alpha = 0.7f; }}},
        {"a canvas group is disabled",
         {[](KeptBetweenFrames& t) { t.tile->gameObject().AddComponent<CanvasGroup>().alpha = 0.4f; },
          [](KeptBetweenFrames& t) { t.tile->gameObject().GetComponent<CanvasGroup>()->SetEnabled(false); }}},
        {"a canvas's scale changes",
         {[](KeptBetweenFrames& t) { t.front->gameObject().AddComponent<CanvasScaler>().scaleFactor = 1.5f; },
          [](KeptBetweenFrames& t) {
              t.front->gameObject().GetComponent<CanvasScaler>()->scaleFactor = 0.75f;
          }}},
        {"the screen is resized", {[](KeptBetweenFrames& t) { t.Resize(300, 500); }}},
    };
    for (const Case& c : cases) {
        SetUp();
        Step();
        Step();
        PixelImage kept;
        for (const Change& step : c.steps) {
            step(*this);
            kept = Step();
        }
        const std::vector<Graphic*> keptOrder = GraphicsInDrawOrder();
        const PixelSize size = renderer->OutputSize();
        World::Get().HierarchyChanged();
        Transform::ForgetPlacements();
        UseScreen(size.width, size.height);
        const PixelImage fresh = Step();
        EXPECT_EQ(GraphicsInDrawOrder(), keptOrder) << c.name;
        EXPECT_TRUE(kept.pixels == fresh.pixels) << c.name;
        TearDown();
    }
    SetUp();
}

} // namespace
} // namespace engine::test
