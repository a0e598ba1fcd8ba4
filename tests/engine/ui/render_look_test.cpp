// The look: graphics drawn in its colours by name, sprites replaced by its own of the same name,
// and another look taking over at the next frame.

#include "engine/assets/asset_memory.h"
#include "engine/assets/look.h"
#include "engine/core/application.h"
#include "render_fixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

class LookDrawing : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseScreen(200, 100);
        resources = fs::temp_directory_path() / ("slidepuzzle-look-" + std::to_string(::getpid()));
        fs::create_directories(resources / "night");
        const std::vector<std::uint8_t> png = EncodePng(PixelImage(8, 8, kBlue));
        std::ofstream(resources / "night" / "card.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        Application::SetResourcesPath(resources.string());
    }
    void TearDown() override {
        Look::Use({});
        AssetMemory::Clear();
        Application::Reset();
        fs::remove_all(resources);
        RenderTest::TearDown();
    }

    fs::path resources;
};

TEST_F(LookDrawing, NamedColoursAndSpritesFollowTheLookInUse) {
    Canvas& canvas = MakeCanvas();
    Image& card = MakeImage(canvas.transform(), "Card", {0, 0, 50, 50}, {1, 1, 1, 1});
    card.sprite = SolidSprite("card", 8, 8, kRed);
    Image& other = MakeImage(canvas.transform(), "Other", {50, 0, 50, 50}, {1, 1, 1, 1});
    other.sprite = SolidSprite("other", 8, 8, kRed);
    Image& ink = MakeImage(canvas.transform(), "Ink", {100, 0, 50, 50}, {1, 0, 0, 0.5f});
    ink.colorName = "ink";
    Image& unnamed = MakeImage(canvas.transform(), "Unnamed", {150, 0, 50, 50}, {1, 0, 0, 1});
    unnamed.colorName = "missing";

    PixelImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, 25, 25), kRed)) << "no look: the sprite as it is";
    EXPECT_TRUE(Near(At(frame, 125, 25), {128, 0, 0, 255})) << "no look: the graphic's own colour";

    Look::Use({.name = "night", .spriteFolder = "night", .colors = {{"ink", Color{0, 1, 0, 1}}}});
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 25, 25), kBlue)) << "the look's own sprite of that name";
    EXPECT_TRUE(Near(At(frame, 75, 25), kRed)) << "a sprite the look does not replace";
    EXPECT_TRUE(Near(At(frame, 125, 25), {0, 128, 0, 255})) << "the named colour, with the graphic's alpha";
    EXPECT_EQ(ink.ShownColor(), (Color{0, 1, 0, 0.5f}));
    EXPECT_TRUE(Near(At(frame, 175, 25), kRed)) << "a name the look lacks: the graphic's own colour";

    Look::Use({});
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 25, 25), kRed));
    EXPECT_TRUE(Near(At(frame, 125, 25), {128, 0, 0, 255}));
}

} // namespace
} // namespace engine::test
