/*
 * Checks where rectangles end up on screen and how large a canvas unit is. Children are placed by
 * anchors, pivot, size delta and anchored position, and their world corners are compared with
 * rectangles in screen pixels. A scaler turns a screen size and a reference resolution into a
 * factor; the canvas then measures the screen divided by that factor, so stretched children still
 * cover the screen to its edges. The factor itself is tested alone on scalers made without a
 * canvas, including settings that make no sense.
 */
#include "engine/ui/canvas_scaler.h"
#include "render_fixture.h"

#include <cmath>

namespace engine::test {
namespace {

// Takes corner 0 as the bottom left and corner 2 as the top right, so it holds only for rectangles
// that are not turned.
Rect WorldRect(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void ExpectRectNear(Rect actual, Rect expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

using RectLayout = RenderTest;

struct LayoutCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 sizeDelta;
    Vec2 anchoredPosition;
    Rect expected; // in screen pixels
};

// The parent spans x 100..500 and y 200..500 of a 720 × 1280 screen canvas.
TEST_F(RectLayout, ChildRectanglesFollowAnchorsPivotAndSize) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent =
        MakeRect(canvas.transform(), "Parent", {0, 0}, {0, 0}, {400, 300}, {100, 200}, {0, 0});
    // Top left, traced: the anchor is the parent's corner (100, 500), the offset (10, -5) puts the
    // pivot at (110, 495), and the pivot is the child's own top, so 60 down gives y 435. With
    // insets the delta is added to the anchored size: 400 - 20 = 380, shared evenly by the centred
    // pivot, so x is 110.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {250, 325, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {110, 220, 380, 260}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {80, 60}, {10, -5}, {110, 435, 80, 60}},
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {50, 50}, {-10, 10}, {440, 210, 50, 50}},
        {"along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 0}, {100, 200, 400, 40}},
        {"down the left", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {5, 0}, {105, 200, 30, 300}},
        {"pivot top right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {100, 100}, {0, 0}, {200, 250, 100, 100}},
        {"middle half", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {0, 0}, {200, 340, 200, 20}},
    };
    for (const LayoutCase& c : cases) {
        const RectTransform& child =
            MakeRect(parent, c.name, c.anchorMin, c.anchorMax, c.sizeDelta, c.anchoredPosition, c.pivot);
        ExpectRectNear(WorldRect(child), c.expected, c.name);
    }
}

TEST_F(RectLayout, ScreenCanvasIsTheScreenDividedByTheScaleFactor) {
    Screen::SetSize(1080, 1920);
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {720, 1280};
    // Switched off first, so that the call below is a real change from off to on with the settings
    // already in place.
    scaler.SetEnabled(false);
    // Enabling the scaler resizes its canvas at once.
    scaler.SetEnabled(true);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
    // The canvas's own rectangle is in canvas units, 1080 / 1.5 = 720, while its world corners
    // below are in pixels.
    const Rect own = canvas.gameObject().rectTransform()->rect();
    EXPECT_FLOAT_EQ(own.width, 720.0f);
    EXPECT_FLOAT_EQ(own.height, 1280.0f);
    ExpectRectNear(WorldRect(*canvas.gameObject().rectTransform()), {0, 0, 1080, 1920}, "canvas");
}

// A child stretched over the canvas covers every pixel of the screen, whatever its size.
TEST_F(RectLayout, StretchedChildCoversTheScreenAtEverySize) {
    // The last two differ from the reference shape, one taller and one wider, so width and height
    // ask for different factors: about 1.07 and 0.8 for 768 × 1024.
    const PixelSize screens[] = {{720, 1280}, {1080, 1920}, {1080, 2340}, {768, 1024}};
    for (const PixelSize screen : screens) {
        UseScreen(screen.width, screen.height);
        Canvas& canvas = MakeCanvas();
        auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {720, 1280};
        scaler.matchWidthOrHeight = 0.5f;
        RectTransform& cover = MakeRect(canvas.transform(), "Cover", {0, 0}, {1, 1}, {0, 0});
        Image& image = cover.gameObject().AddComponent<Image>();
        image.color = {0, 1, 0, 1};

        const PixelImage frame = Frame();
        const std::string label = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        ExpectRectNear(image.GetScreenQuad().Bounds(),
                       {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}, label);
        for (const auto& [x, y] : {std::pair{0, 0},
                                   {screen.width - 1, screen.height - 1},
                                   {0, screen.height - 1},
                                   {screen.width / 2, screen.height / 2}}) {
            EXPECT_TRUE(Near(At(frame, x, y), {0, 255, 0, 255})) << label << " at " << x << ", " << y;
        }
        // Cleared before the next size, so that a cover left over cannot hide a gap in the new
        // one.
        Destroy(canvas.gameObject());
        Frames();
    }
}

TEST_F(RectLayout, CanvasFollowsTheScreenWhenItChanges) {
    UseScreen(720, 1280);
    Canvas& canvas = MakeCanvas();
    RectTransform& cover = MakeRect(canvas.transform(), "Cover", {0, 0}, {1, 1}, {0, 0});
    Image& image = cover.gameObject().AddComponent<Image>();
    // Replaces the renderer under a living canvas; the frames after it give the canvas the chance
    // to take the new size.
    UseScreen(1080, 1920);
    Frames();
    ExpectRectNear(image.GetScreenQuad().Bounds(), {0, 0, 1080, 1920}, "after the change");
}

struct ScalerCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    PixelSize screen;
    float dpi;
    CanvasScaler::Unit unit;
    float expected;
};

TEST(CanvasScalerFactor, FollowsModeScreenAndReference) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    using Unit = CanvasScaler::Unit;
    // The half-way factor is the geometric mean of 1.5 and 1.828125, about 1.656; a plain average
    // would be 1.664 and fail the 1e-4 tolerance.
    const float blended = std::sqrt(1.5f * (2340.0f / 1280.0f));
    // By hand: 1080 / 720 = 1.5 and 2340 / 1280 = 1.828125; expand takes the smaller, shrink the
    // larger. Points are 72 to the inch, so 144 dpi gives 2; centimetres are 254 / 2.54 = 100
    // dots; inches with no known density count 96.
    const ScalerCase cases[] = {
        {"constant pixel size",
         Mode::ConstantPixelSize,
         Match::MatchWidthOrHeight,
         0,
         {1080, 1920},
         0,
         Unit::Points,
         2},
        {"width at the reference",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0,
         {720, 1280},
         0,
         Unit::Points,
         1},
        {"width",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0,
         {1080, 2340},
         0,
         Unit::Points,
         1.5f},
        {"height",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         1,
         {1080, 2340},
         0,
         Unit::Points,
         1.828125f},
        {"half way is logarithmic",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.5f,
         {1080, 2340},
         0,
         Unit::Points,
         blended},
        {"match above 1 counts as 1",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         3,
         {1080, 2340},
         0,
         Unit::Points,
         1.828125f},
        {"expand", Mode::ScaleWithScreenSize, Match::Expand, 0, {1080, 2340}, 0, Unit::Points, 1.5f},
        {"shrink", Mode::ScaleWithScreenSize, Match::Shrink, 0, {1080, 2340}, 0, Unit::Points, 1.828125f},
        {"points at 144 dpi",
         Mode::ConstantPhysicalSize,
         Match::MatchWidthOrHeight,
         0,
         {720, 1280},
         144,
         Unit::Points,
         2},
        {"inches, dpi unknown",
         Mode::ConstantPhysicalSize,
         Match::MatchWidthOrHeight,
         0,
         {720, 1280},
         0,
         Unit::Inches,
         96},
        {"centimetres",
         Mode::ConstantPhysicalSize,
         Match::MatchWidthOrHeight,
         0,
         {720, 1280},
         254,
         Unit::Centimeters,
         100},
    };
    for (const ScalerCase& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        // Set for every case, though only the constant pixel size result uses it; the other modes
        // come out without it.
        scaler.scaleFactor = 2;
        scaler.referenceResolution = {720, 1280};
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        scaler.physicalUnit = c.unit;
        EXPECT_NEAR(scaler.ScaleFactorFor(static_cast<float>(c.screen.width),
                                          static_cast<float>(c.screen.height), c.dpi),
                    c.expected, 1e-4f)
            << c.name;
    }
}

TEST(CanvasScalerFactor, NonsenseSettingsStillGiveAUsableFactor) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Dividing by this width gives infinity and by this height a negative ratio; the factor must
    // still be finite and above 0.
    scaler.referenceResolution = {0, -5};
    const float fromZeroReference = scaler.ScaleFactorFor(720, 1280, 0);
    EXPECT_TRUE(std::isfinite(fromZeroReference));
    EXPECT_GT(fromZeroReference, 0.0f);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    // The canvas size is the screen divided by the factor, so a factor of 0 must not get through.
    scaler.scaleFactor = 0;
    EXPECT_GT(scaler.ScaleFactorFor(720, 1280, 0), 0.0f);
}

} // namespace
} // namespace engine::test
