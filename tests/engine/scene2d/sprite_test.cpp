#include "engine/core/log.h"
#include "engine/scene2d/camera.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/render_fixture.h"

namespace engine::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

TEST(SpriteAsset, ReadsCellsBorderAndPixelsPerUnitFromTheSheet) {
    const auto png = EncodePng(PixelImage(40, 20, kRed));
    const auto sheet = nlohmann::json::parse(R"({"cells": [{"x": 0, "y": 0, "w": 20, "h": 20},
        {"x": 20, "y": 0, "w": 20, "h": 20}], "border": {"left": 4, "top": 3, "right": 2, "bottom": 1},
        "pixelsPerUnit": 50})");
    const Result<std::shared_ptr<Sprite>> made = Sprite::FromPng("sheet", png, sheet);
    ASSERT_TRUE(made) << made.Error();
    const std::shared_ptr<Sprite>& sprite = *made;
    EXPECT_EQ(sprite->Name(), "sheet");
    EXPECT_EQ(sprite->size().width, 40);
    EXPECT_EQ(sprite->size().height, 20);
    EXPECT_EQ(sprite->cells(), (std::vector<SpriteCell>{{0, 0, 20, 20}, {20, 0, 20, 20}}));
    EXPECT_FLOAT_EQ(sprite->border().left, 4);
    EXPECT_FLOAT_EQ(sprite->border().bottom, 1);
    EXPECT_TRUE(sprite->HasBorder());
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 50);

    const Result<std::shared_ptr<Sprite>> madePlain = Sprite::FromPng("plain", png, nullptr);
    ASSERT_TRUE(madePlain) << madePlain.Error();
    const std::shared_ptr<Sprite>& plain = *madePlain;
    EXPECT_TRUE(plain->cells().empty());
    EXPECT_FALSE(plain->HasBorder());
    EXPECT_FLOAT_EQ(plain->pixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
}

TEST(SpriteAsset, RefusesBytesAndSheetsThatDoNotFit) {
    const auto png = EncodePng(PixelImage(40, 20, kRed));
    const std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a'};
    struct Case {
        const char* name;
        std::span<const std::uint8_t> bytes;
        const char* sheet;
        const char* error;
    };
    const Case cases[] = {
        {"no PNG", notPng, "null", "the sprite is not a PNG image"},
        {"sheet not an object", png, "[1]", "the sprite sheet description is not a JSON object"},
        {"cell outside", png, R"({"cells": [{"x": 30, "y": 0, "w": 20, "h": 20}]})", nullptr},
        {"negative border", png, R"({"border": {"left": -1}})",
         "the sprite border's left is not a number of at least 0"},
        {"border array", png, R"({"border": [1, 1, 1, 1]})",
         "the sprite border is not an object of left, top, right and bottom"},
        {"zero pixels per unit", png, R"({"pixelsPerUnit": 0})",
         "the sprite's pixelsPerUnit is not a number above 0"},
    };
    for (const Case& c : cases) {
        const Result<std::shared_ptr<Sprite>> made =
            Sprite::FromPng(c.name, {c.bytes.begin(), c.bytes.end()}, nlohmann::json::parse(c.sheet));
        EXPECT_FALSE(made) << c.name;
        EXPECT_FALSE(made.Error().empty()) << c.name;
        if (c.error != nullptr) {
            EXPECT_EQ(made.Error(), c.error) << c.name;
        }
    }
}

TEST(SpriteAsset, BecomesATextureOncePerRendererAndReportsBrokenBytesOnce) {
    auto renderer = Renderer::Offscreen({16, 16});
    ASSERT_NE(renderer, nullptr);
    const auto sprite = SolidSprite("red", 4, 4, kRed);
    Texture* texture = sprite->GetTexture(*renderer);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    // The same pointer shows that the second call did not make another texture.
    EXPECT_EQ(sprite->GetTexture(*renderer), texture);
    // Another sprite of the same name has a texture of its own.
    EXPECT_NE(SolidSprite("red", 4, 4, kBlue)->GetTexture(*renderer), texture);

    // A PNG signature in front of garbage passes the size check but does not decode.
    std::vector<std::uint8_t> broken = EncodePng(PixelImage(4, 4, kRed));
    // Forty bytes keep the 8 byte signature and the 25 byte header chunk, which holds the image
    // size, and end inside the next chunk.
    broken.resize(40);
    // Constructed directly with its size, so the broken bytes are first decoded in GetTexture.
    const Sprite truncated("truncated", broken, {4, 4});
    LogCapture log;
    EXPECT_EQ(truncated.GetTexture(*renderer), nullptr);
    EXPECT_EQ(truncated.GetTexture(*renderer), nullptr);
    // Two failed calls but one message: the failure is remembered, so a sprite drawn every frame
    // does not flood the log.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

class SpriteRendering : public RenderTest {
protected:
    // The screen is 1280 high, so the camera's default size of 5 shows 10 units at 128 pixels
    // each, with the world origin at pixel 360, 640. The black background makes uncovered pixels
    // easy to recognise.
    void SetUp() override {
        RenderTest::SetUp();
        UseScreen(720, 1280);
        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        camera->transform().SetPosition({0, 0, -10});
    }

    // The default 100 by 100 pixels are 1 by 1 unit at the default scale, or 128 pixels on screen.
    SpriteRenderer& MakeSprite(const std::string& name, Rgba color, Vec3 position, int widthPixels = 100,
                               int heightPixels = 100) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = SolidSprite(name, widthPixels, heightPixels, color);
        return sprite;
    }

    Camera* camera = nullptr;
};

// A 200 × 100 pixel sprite at 100 pixels per unit is 2 × 1 units; the camera shows 128 pixels per
// unit, and the sprite sits half a unit above the centre.
TEST_F(SpriteRendering, SizeFollowsPixelsPerUnitAndTheTransform) {
    SpriteRenderer& sprite = MakeSprite("Wide", kRed, {0, 0.5f, 0}, 200, 100);
    sprite.transform().SetLocalScale({2, 1, 1});
    // Scaled by 2 the sprite is 4 units or 512 pixels wide, so it starts 256 left of 360. Its
    // centre is 64 above 640 and half its height is 64, so its lower edge is exactly 640.
    const Rect bounds = sprite.GetScreenQuad(*camera).Bounds();
    EXPECT_FLOAT_EQ(bounds.x, 360 - 256);
    EXPECT_FLOAT_EQ(bounds.y, 640 + 64 - 64);
    EXPECT_FLOAT_EQ(bounds.width, 512);
    EXPECT_FLOAT_EQ(bounds.height, 128);

    const PixelImage frame = Frame();
    // The right edge lies at 360 + 256 = 616, so 610 is inside and the next sample, at 620, is
    // outside.
    EXPECT_TRUE(Near(At(frame, 360 + 250, 700), kRed));
    EXPECT_TRUE(Near(At(frame, 360 + 260, 700), Rgba::Black()));
    EXPECT_TRUE(Near(At(frame, 360, 640 - 5), Rgba::Black()));
    EXPECT_TRUE(Near(At(frame, 360, 640 + 125), kRed));
}

TEST_F(SpriteRendering, TurnsWithTheTransformAndTakesItsColour) {
    SpriteRenderer& sprite = MakeSprite("Tall", Rgba::White(), {0, 0, 0}, 100, 300);
    // The tint multiplies the white image to green, and an alpha of 0.5 over black leaves about
    // 128.
    sprite.color = {0, 1, 0, 0.5f};
    sprite.transform().SetLocalEulerAngles({0, 0, 90});
    const PixelImage frame = Frame();
    // Turned a quarter, the 1 × 3 unit sprite lies across the screen: 384 pixels wide, 128 high.
    EXPECT_TRUE(Near(At(frame, 360 + 180, 640), {0, 128, 0, 255}));
    // The turned sprite reaches only 64 pixels above the centre; unturned it would have reached
    // 192 and covered this point.
    EXPECT_TRUE(Near(At(frame, 360, 640 + 100), Rgba::Black()));
}

// Both sprites cover the same spot, so the centre pixel shows which was drawn last. With equal
// sorting orders the later sibling is on top.
TEST_F(SpriteRendering, DrawsBySortingOrderThenHierarchy) {
    MakeSprite("Back", kRed, {0, 0, 0});
    SpriteRenderer& front = MakeSprite("Front", kBlue, {0, 0, 0});
    EXPECT_TRUE(Near(At(Frame(), 360, 640), kBlue));
    // A lower sorting order puts it underneath although it comes later in the hierarchy.
    front.sortingOrder = -1;
    EXPECT_TRUE(Near(At(Frame(), 360, 640), kRed));
    front.sortingOrder = 0;
    front.SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), 360, 640), kRed));
    front.SetEnabled(true);
    // As first sibling it is drawn before "Back" and so ends up beneath it, with both orders at 0.
    front.transform().SetAsFirstSibling();
    EXPECT_TRUE(Near(At(Frame(), 360, 640), kRed));
}

TEST_F(SpriteRendering, NothingOfTheWorldShowsWithoutAMainCamera) {
    MakeSprite("Lonely", kRed, {0, 0, 0});
    // The sprite stays active at the centre of the view; only the camera's object is switched off,
    // and the pixel there must still be black.
    camera->gameObject().SetActive(false);
    const PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 360, 640), Rgba::Black()));
}

} // namespace
} // namespace engine::test
