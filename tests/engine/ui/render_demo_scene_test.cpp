// The demo scene of the UI toolkit, rendered headless to a PNG of a requested size and checked
// pixel by pixel where it matters: the colours of an image and a world sprite, the texts and the
// sprite-tag label drawn.

#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/render/png_image.h"
#include "render_fixture.h"

#include <fstream>
#include <map>

namespace engine::test {
namespace {

// Expected pixels. kTile is also the colour SetUp paints the tile sprite with, so that check
// compares what went in with what came out.
constexpr Rgba kBackground{0x1E, 0x2A, 0x3A, 255};
constexpr Rgba kBlock{0xE0, 0x40, 0x30, 255};
constexpr Rgba kTile{240, 200, 120, 255};

// Digit 1 is {50, 220, 55} and digit 2 is {70, 220, 70}: neighbours differ by 20 in red and 15 in
// blue, far beyond the tolerance of 2 used when counting them. Digit 9 reaches 210 and 175, so
// nothing overflows a byte.
Rgba DigitColour(int digit) {
    return {static_cast<std::uint8_t>(30 + digit * 20), 220, static_cast<std::uint8_t>(40 + digit * 15), 255};
}

// Ten 40 × 60 cells, each of a colour of its own, as `<sprite=N>` draws them.
std::shared_ptr<Sprite> DemoDigits() {
    PixelImage image(400, 60);
    SpriteSheetData sheet;
    for (int digit = 0; digit < 10; ++digit) {
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 40; ++x) {
                image.Set(digit * 40 + x, y, DigitColour(digit));
            }
        }
        sheet.cells.push_back({digit * 40, 0, 40, 60});
    }
    return std::make_shared<Sprite>("demo_digits", EncodePng(image), ImageSize{400, 60}, std::move(sheet));
}

// A 20 pixel frame around a darker 20 × 20 centre. The borders match the frame, so slicing
// stretches the centre without thickening the frame.
std::shared_ptr<Sprite> DemoPanel() {
    PixelImage image(60, 60, {70, 90, 140, 255});
    for (int y = 20; y < 40; ++y) {
        for (int x = 20; x < 40; ++x) {
            image.Set(x, y, {40, 50, 80, 255});
        }
    }
    return std::make_shared<Sprite>("demo_panel", EncodePng(image), ImageSize{60, 60},
                                    SpriteSheetData{.border = {20, 20, 20, 20}});
}

PixelImage DecodePng(const std::filesystem::path& path) {
    Result<PixelImage> decoded = DecodePngImage(ReadFileBytes(path));
    EXPECT_TRUE(decoded) << path << ": " << decoded.Error();
    return decoded ? *std::move(decoded) : PixelImage();
}

int CountNear(const PixelImage& frame, Rect area, Rgba colour, int tolerance) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
            count += ColourWithin(frame.At(x, frame.height - 1 - y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

class DemoScene : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Kept before it is replaced, so TearDown can put it back; the new resolver holds this
        // fixture's pointer and must not stay installed after it.
        previousResolver = SceneData::CurrentAssetResolver();
        sprites = {{"demo_tile", SolidSprite("demo_tile", 160, 160, kTile)},
                   {"demo_panel", DemoPanel()},
                   {"demo_digits", DemoDigits()}};
        SceneData::SetAssetResolver(
            [this](std::type_index type, const std::string& name) -> std::shared_ptr<Asset> {
                const auto found = sprites.find(name);
                return type == typeid(Sprite) && found != sprites.end() ? found->second : nullptr;
            });
        std::ifstream file(std::filesystem::path(SLIDEPUZZLE_SOURCE_DIR) / "content/demo/ui_demo.json");
        scenes["ui_demo"] = Json::parse(file);
    }
    void TearDown() override {
        SceneData::SetAssetResolver(previousResolver);
        RenderTest::TearDown();
    }

    // Renders the demo at the size and returns the screenshot as it was written.
    PixelImage Screenshot(int width, int height) {
        UseScreen(width, height);
        // Listens from before the load, so an error logged while loading or stepping frames fails
        // the check below.
        LogCapture log;
        EXPECT_TRUE(World::Get().LoadSceneNow("ui_demo"));
        Frames();
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        const auto path =
            TempPath("ui_demo_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        EXPECT_TRUE(system->SaveScreenshot(path));
        return DecodePng(path);
    }

    SceneData::AssetResolver previousResolver;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

TEST_F(DemoScene, ScreenshotShowsEveryPartAtEverySize) {
    for (const PixelSize size : {PixelSize{720, 1280}, PixelSize{1080, 1920}}) {
        const PixelImage shot = Screenshot(size.width, size.height);
        const std::string label = std::to_string(size.width) + "x" + std::to_string(size.height);
        ASSERT_EQ(shot.width, size.width) << label;
        ASSERT_EQ(shot.height, size.height) << label;
        // The canvas fits the 720-unit reference width, so one canvas unit is `s` pixels.
        const float s = static_cast<float>(size.width) / 720.0f;
        const auto at = [&](float x, float y) {
            return shot.At(static_cast<int>(x), size.height - 1 - static_cast<int>(y));
        };

        EXPECT_TRUE(Near(at(10, 10), kBackground)) << label;
        EXPECT_TRUE(Near(at(360 * s, 580 * s), kBlock)) << label;
        // The world tile: 6.4 units up the half height, the tile 3.6 units below the centre.
        const float pixelsPerUnit = static_cast<float>(size.height) / 12.8f;
        EXPECT_TRUE(Near(at(static_cast<float>(size.width) / 2.0f,
                            static_cast<float>(size.height) / 2.0f - 3.6f * pixelsPerUnit),
                         kTile))
            << label;
        // The panel's sliced frame and centre.
        EXPECT_TRUE(Near(at(70 * s, 1000 * s), {70, 90, 140, 255})) << label;
        const Rect title{100 * s, 1070 * s, 520 * s, 90 * s};
        const Rect chinese{100 * s, 960 * s, 520 * s, 90 * s};
        EXPECT_GT(CountNear(shot, title, Rgba::White(), 10), 300 * s * s) << label;
        EXPECT_GT(CountNear(shot, chinese, {0xFF, 0xE0, 0x80, 255}, 10), 300 * s * s) << label;
        const Rect tileLabel{210 * s, 810 * s, 300 * s, 140 * s};
        EXPECT_GT(CountNear(shot, tileLabel, DigitColour(1), 2), 1000 * s * s) << label;
        EXPECT_GT(CountNear(shot, tileLabel, DigitColour(2), 2), 1000 * s * s) << label;
        EXPECT_EQ(CountNear(shot, tileLabel, DigitColour(3), 2), 0) << label;
    }
}

TEST_F(DemoScene, ScreenshotOfAPathThatCannotBeWrittenFailsWithALogLine) {
    UseScreen(64, 64);
    LogCapture log;
    EXPECT_FALSE(system->SaveScreenshot(TempPath("missing-folder") / "nested" / "shot.png"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

} // namespace
} // namespace engine::test
