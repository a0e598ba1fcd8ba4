#include "engine/scene2d/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlack = Rgba::Black();

// 30 × 30: a red frame 10 pixels wide around a green centre, with its borders on the frame.
std::shared_ptr<Sprite> FramedSprite() {
    PixelImage image(30, 30, kRed);
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) {
            image.Set(x, y, kGreen);
        }
    }
    return std::make_shared<Sprite>("framed", EncodePng(image), ImageSize{30, 30},
                                    SpriteSheetData{.border = {10, 10, 10, 10}});
}

class ImageDrawing : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Frame() draws through the render system, which exists only once a screen has been
        // chosen.
        UseScreen(720, 1280);
    }
};

TEST_F(ImageDrawing, ColourTintAndAlphaAtAPixel) {
    struct Case {
        const char* name;
        std::optional<Rgba> sprite;
        Color color;
        Rgba expected;
    };
    // Channels multiply and the result is blended over black: red 200 * 0.5 = 100, and white at
    // alpha 0.25 gives 255 * 0.25, about 64.
    const Case cases[] = {
        {"plain colour", std::nullopt, {1, 0.5f, 0, 1}, {255, 128, 0, 255}},
        {"tinted sprite", Rgba{200, 100, 50, 255}, {0.5f, 1, 1, 1}, {100, 100, 50, 255}},
        {"half transparent colour", std::nullopt, {1, 1, 1, 0.5f}, {128, 128, 128, 255}},
        {"faded sprite", Rgba::White(), {1, 1, 1, 0.25f}, {64, 64, 64, 255}},
        {"invisible", std::nullopt, {1, 1, 1, 0}, kBlack},
    };
    for (const Case& c : cases) {
        Canvas& canvas = MakeCanvas();
        Image& image = MakeImage(canvas.transform(), c.name, {100, 100, 50, 50}, c.color);
        if (c.sprite) {
            image.sprite = SolidSprite(c.name, 8, 8, *c.sprite);
        }
        const PixelImage frame = Frame();
        EXPECT_TRUE(Near(At(frame, 125, 125), c.expected)) << c.name;
        EXPECT_TRUE(Near(At(frame, 160, 125), kBlack)) << c.name;
        Destroy(canvas.gameObject());
        Frames();
    }
}

TEST_F(ImageDrawing, SlicedKeepsItsBordersWhereSimpleStretchesThem) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas.transform(), "Panel", {100, 100, 300, 200}, {1, 1, 1, 1});
    image.sprite = FramedSprite();
    image.type = Image::Type::Sliced;
    PixelImage frame = Frame();
    // The image covers x 100 to 400 and y 100 to 300 with borders 10 pixels wide: 105 is in the
    // left one, 115 already past it, and y 295 in the top one.
    EXPECT_TRUE(Near(At(frame, 105, 105), kRed));
    EXPECT_TRUE(Near(At(frame, 105, 200), kRed));
    EXPECT_TRUE(Near(At(frame, 250, 295), kRed));
    EXPECT_TRUE(Near(At(frame, 115, 200), kGreen));
    EXPECT_TRUE(Near(At(frame, 250, 200), kGreen));

    image.type = Image::Type::Simple;
    frame = Frame();
    // Stretched tenfold across, the frame is now 100 pixels wide, so x 150 turns from green to
    // red.
    EXPECT_TRUE(Near(At(frame, 150, 200), kRed));
    EXPECT_TRUE(Near(At(frame, 250, 200), kGreen));
}

TEST_F(ImageDrawing, SlicedBordersScaleWithTheCanvas) {
    Canvas& canvas = MakeCanvas();
    // Twice the scale makes the 10 unit border 20 pixels wide: it covers x 100 to 120, so 115 is
    // red and 125 green.
    canvas.gameObject().AddComponent<CanvasScaler>().scaleFactor = 2;
    Image& image = MakeImage(canvas.transform(), "Panel", {50, 50, 150, 100}, {1, 1, 1, 1});
    image.sprite = FramedSprite();
    image.type = Image::Type::Sliced;
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 115, 200), kRed));
    EXPECT_TRUE(Near(At(frame, 125, 200), kGreen));
}

TEST_F(ImageDrawing, ThePixelsPerUnitMultiplierShrinksTheBorders) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas.transform(), "Pill", {50, 50, 150, 16}, {1, 1, 1, 1});
    image.sprite = FramedSprite();
    image.type = Image::Type::Sliced;
    image.pixelsPerUnitMultiplier = 2;
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 53, 57), kRed)) << "a border of 10 sprite pixels is 5 units";
    EXPECT_TRUE(Near(At(frame, 57, 57), kGreen));
    EXPECT_TRUE(Near(At(frame, 100, 52), kRed));
    EXPECT_TRUE(Near(At(frame, 100, 57), kGreen)) << "the frame fits a rectangle under both borders high";
}

TEST_F(ImageDrawing, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas.transform(), "Wide", {100, 100, 200, 200}, {1, 1, 1, 1});
    image.sprite = SolidSprite("wide", 100, 50, kRed);
    EXPECT_TRUE(Near(At(Frame(), 200, 120), kRed));
    image.preserveAspect = true;
    const PixelImage frame = Frame();
    // A 100 × 50 sprite fits as 200 × 100, centred at y 150 to 250; 120 and 255 fall in the empty
    // strips.
    EXPECT_TRUE(Near(At(frame, 200, 120), kBlack));
    EXPECT_TRUE(Near(At(frame, 200, 160), kRed));
    EXPECT_TRUE(Near(At(frame, 105, 200), kRed));
    EXPECT_TRUE(Near(At(frame, 200, 255), kBlack));
}

TEST_F(ImageDrawing, TurnedImagesTurnOnScreen) {
    for (const bool withSprite : {false, true}) {
        Canvas& canvas = MakeCanvas();
        RectTransform& rect = MakeRect(canvas.transform(), "Turned", {0, 0}, {0, 0}, {200, 200}, {360, 640});
        rect.SetLocalEulerAngles({0, 0, 45});
        Image& image = rect.gameObject().AddComponent<Image>();
        image.color = {1, 0, 0, 1};
        if (withSprite) {
            image.sprite = SolidSprite("white", 16, 16, Rgba::White());
        }
        const PixelImage frame = Frame();
        const char* label = withSprite ? "sprite" : "colour";
        EXPECT_TRUE(Near(At(frame, 360, 640), kRed)) << label;
        // The half diagonal is about 141 pixels, so 130 along the axis is inside only when turned,
        // and 95 both ways is inside only when not.
        EXPECT_TRUE(Near(At(frame, 360 + 130, 640), kRed)) << label;
        EXPECT_TRUE(Near(At(frame, 360 + 95, 640 + 95), kBlack)) << label;
        Destroy(canvas.gameObject());
        Frames();
    }
}

TEST_F(ImageDrawing, WorldSpaceCanvasMovesWithItsTransform) {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    // A tile's canvas: 100 × 100 canvas units at a hundredth of a unit each, one unit on screen.
    GameObject& tile = GameObject::Create("TileCanvas", GameObject::Kind::Rect);
    tile.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    tile.rectTransform()->sizeDelta = {100, 100};
    tile.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // A unit is 128 pixels here, so the tile's centre lands 128 right of and above the middle and
    // its left edge at 360 + 128 - 64 = 424.
    tile.transform().SetPosition({1, 1, 0});
    RectTransform& fill = MakeRect(tile.transform(), "Fill", {0, 0}, {1, 1}, {0, 0});
    Image& image = fill.gameObject().AddComponent<Image>();
    image.color = {1, 0, 0, 1};

    PixelImage frame = Frame();
    const Rect bounds = image.GetScreenQuad().Bounds();
    EXPECT_NEAR(bounds.x, 360 + 128 - 64, 1e-3f);
    EXPECT_NEAR(bounds.width, 128, 1e-3f);
    EXPECT_TRUE(Near(At(frame, 360 + 128, 640 + 128), kRed));
    EXPECT_TRUE(Near(At(frame, 360, 640), kBlack));

    tile.transform().SetPosition({0, 0, 0});
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 360, 640), kRed));

    // With no active camera a world-space canvas has no place on screen, so its images have an
    // empty quad.
    eye.SetActive(false);
    EXPECT_TRUE(image.GetScreenQuad().IsEmpty());
    EXPECT_TRUE(Near(At(Frame(), 360, 640), kBlack));
}

TEST_F(ImageDrawing, NativeSizeIsTheSpritesPixelsInCanvasUnits) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas.transform(), "Native", {0, 0, 10, 10}, {1, 1, 1, 1});
    // Without a sprite there is no size to take, so the rectangle keeps its 10 × 10.
    image.SetNativeSize();
    EXPECT_EQ(image.gameObject().rectTransform()->sizeDelta, (Vec2{10, 10}));
    image.sprite = SolidSprite("native", 64, 32, kRed);
    image.SetNativeSize();
    EXPECT_EQ(image.gameObject().rectTransform()->sizeDelta, (Vec2{64, 32}));
    // At 50 pixels per unit, against the 100 that keeps pixels and canvas units equal, the size
    // doubles: 64 * 100 / 50 = 128.
    image.sprite = std::make_shared<Sprite>("dense", EncodePng(PixelImage(64, 32, kRed)), ImageSize{64, 32},
                                            SpriteSheetData{.pixelsPerUnit = 50});
    image.SetNativeSize();
    EXPECT_EQ(image.gameObject().rectTransform()->sizeDelta, (Vec2{128, 64}));
}

} // namespace
} // namespace engine::test
