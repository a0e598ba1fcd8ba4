// Whole frames of UI scenes in the software renderer at the design size, through the render
// system: the toolkit's demo scene, and the same scene with a 6 × 6 board of world tiles, each a
// sprite carrying a small canvas with a sprite-tag label, as the battle screen has.

#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_data.h"
#include "engine/core/world.h"
#include "engine/scene2d/screen.h"
#include "engine/scene2d/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/render_system.h"
#include "engine/ui/rich_text_label.h"

#include <SDL.h>
#include <SDL_image.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace engine {
namespace {

// Goes through a temporary file: the image is saved as PNG, read back and the file removed. The
// surface borrows the pixels without copying them, so the image must outlive it; a row is width *
// 4 bytes, one byte for each of the four channels.
std::vector<std::uint8_t> EncodePng(PixelImage image) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    // The process id keeps two benchmark runs at the same time from overwriting each other's file.
    const auto path =
        std::filesystem::temp_directory_path() / ("ui_frame_bench_" + std::to_string(getpid()) + ".png");
    IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return bytes;
}

std::shared_ptr<Sprite> MakeSprite(const std::string& name, PixelImage image, SpriteSheetData sheet = {}) {
    // Read before the image is moved from in the next statement.
    const ImageSize size{image.width, image.height};
    return std::make_shared<Sprite>(name, EncodePng(std::move(image)), size, std::move(sheet));
}

std::map<std::string, std::shared_ptr<Sprite>> DemoSprites() {
    PixelImage panel(60, 60, {70, 90, 140, 255});
    // Only the middle 20 × 20 square is darker, so the border of 20 given to this sprite below
    // holds a single colour.
    for (int y = 20; y < 40; ++y) {
        for (int x = 20; x < 40; ++x) {
            panel.Set(x, y, {40, 50, 80, 255});
        }
    }
    PixelImage digits(400, 60, Rgba::Transparent());
    SpriteSheetData sheet;
    for (int digit = 0; digit < 10; ++digit) {
        for (int y = 8; y < 52; ++y) {
            // As the left edge depends on the digit, the glyphs are 24, 23 or 22 pixels wide
            // instead of all alike.
            for (int x = 8 + digit % 3; x < 32; ++x) {
                digits.Set(digit * 40 + x, y, {40, 40, 40, 255});
            }
        }
        // Cells lie side by side in one row, so digit 3 covers x from 120 to 159.
        sheet.cells.push_back({digit * 40, 0, 40, 60});
    }
    return {{"demo_tile", MakeSprite("demo_tile", PixelImage(160, 160, {240, 200, 120, 255}))},
            {"demo_panel", MakeSprite("demo_panel", std::move(panel), {.border = {20, 20, 20, 20}})},
            {"demo_digits", MakeSprite("demo_digits", std::move(digits), std::move(sheet))}};
}

Json DemoSceneData() {
    // Climbs from this source file through bench/engine and bench to the repository root, so the
    // source tree must be there when the benchmark runs.
    const auto repository = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::ifstream file(repository / "content/demo/ui_demo.json");
    return Json::parse(file);
}

// Loads the demo scene into a fresh world drawn by a render system at 720 × 1280.
class DemoFrames {
public:
    // The order matters: the world is emptied first, then the asset resolver and scene source are
    // set, because loading the scene depends on them. The render system comes last, on a renderer
    // that already exists.
    DemoFrames() : sprites_(DemoSprites()), renderer_(Renderer::Offscreen({720, 1280})) {
        World::Get().Reset();
        Screen::Reset();
        // The lambda holds a bare pointer to this object, so the destructor has to take the
        // resolver away again.
        SceneData::SetAssetResolver(
            [this](std::type_index type, const std::string& name) -> std::shared_ptr<Asset> {
                const auto found = sprites_.find(name);
                // A name that is not in the map, or a request for a type other than Sprite, gives
                // null.
                return type == typeid(Sprite) && found != sprites_.end() ? found->second : nullptr;
            });
        World::Get().SetSceneSource([](const std::string&) { return std::optional<Json>(DemoSceneData()); });
        World::Get().LoadSceneNow("ui_demo");
        system_ = std::make_unique<RenderSystem>(*renderer_);
    }
    // The render system goes first, while the renderer it was built on still exists. The world is
    // then emptied before the members, including the sprites, are destroyed.
    ~DemoFrames() {
        system_.reset();
        World::Get().Reset();
        SceneData::SetAssetResolver(nullptr);
    }

    void AddBoard() {
        const std::shared_ptr<Sprite>& tileSprite = sprites_.at("demo_tile");
        // Makes 35 tiles, leaving the last cell of the 6 × 6 board empty.
        for (int n = 1; n < 36; ++n) {
            GameObject& tile = GameObject::Create("Box" + std::to_string(n));
            // Columns go right and rows go down in steps of 1.1. Tile 1 is at (-2.75, -1.0) and
            // tile 8, in column 1 of row 1, at (-1.65, -2.1).
            tile.transform().SetPosition({-2.75f + static_cast<float>((n - 1) % 6) * 1.1f,
                                          -1.0f - static_cast<float>((n - 1) / 6) * 1.1f, 0});
            tile.transform().SetLocalScale({0.62f, 0.62f, 1});
            tile.AddComponent<SpriteRenderer>().sprite = tileSprite;
            GameObject& canvasObject = GameObject::Create("Label", GameObject::Kind::Rect);
            canvasObject.transform().SetParent(&tile.transform(), false);
            canvasObject.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
            canvasObject.rectTransform()->sizeDelta = {160, 160};
            // Brings the canvas down to tile size: 160 × 0.01 is 1.6, and the tile's own scale of
            // 0.62 makes that about 0.99 in the world, inside the spacing of 1.1.
            canvasObject.transform().SetLocalScale({0.01f, 0.01f, 1});
            auto& label = canvasObject.AddComponent<RichTextLabel>();
            label.spriteAsset = sprites_.at("demo_digits");
            label.fontSize = 80;
            label.alignment = TextAnchor::MiddleCenter;
            for (const char digit : std::to_string(n)) {
                label.text += "<sprite=" + std::string(1, digit) + ">";
            }
        }
    }

    // Drawn whole every time, as after the window was exposed.
    void Frame() {
        renderer_->Invalidate();
        World::Get().RunFrame(1.0 / 60.0);
    }

private:
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderSystem> system_;
};

void BM_UiDemoSceneFrame(benchmark::State& state) {
    DemoFrames frames;
    for (auto _ : state) {
        frames.Frame();
    }
}
BENCHMARK(BM_UiDemoSceneFrame)->Unit(benchmark::kMillisecond);

void BM_UiDemoSceneWithBoardFrame(benchmark::State& state) {
    DemoFrames frames;
    // Added once before timing, so the difference from the benchmark above is the cost of the
    // tiles and their labels.
    frames.AddBoard();
    for (auto _ : state) {
        frames.Frame();
    }
}
BENCHMARK(BM_UiDemoSceneWithBoardFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
