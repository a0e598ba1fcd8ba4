// One frame of the battle screen in the software renderer at the design size: a board of tiles
// (nine-slice panels with sprite digits), the clock and a few labels.

#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace engine {
namespace {

constexpr int kRank = 6;
constexpr float kCell = 110;

struct BattleScreen {
    BattleScreen() : renderer(Renderer::Offscreen({720, 1280})), text(*renderer, fonts) {
        PixelImage panel(24, 24, Rgba::White());
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                // Leaves a frame four pixels wide around a 16 × 16 white centre, matching the
                // insets of 4 that DrawFrame passes for the nine-slice.
                if (x < 4 || y < 4 || x >= 20 || y >= 20) {
                    panel.Set(x, y, {120, 80, 40, 255});
                }
            }
        }
        tile = renderer->CreateTexture("tile", panel);
        PixelImage sheetImage(10 * 16, 16, Rgba::Transparent());
        for (int digit = 0; digit < 10; ++digit) {
            for (int y = 2; y < 14; ++y) {
                // The left edge moves with the digit, so neighbouring cells differ: digit 0 starts
                // at column 4, digit 1 at 5, digit 2 at 6 and digit 3 at 4 again.
                for (int x = 4 + digit % 3; x < 12; ++x) {
                    sheetImage.Set(digit * 16 + x, y, {40, 40, 40, 255});
                }
            }
            digits.cells.push_back({static_cast<float>(digit * 16), 0, 16, 16});
        }
        digits.texture = renderer->CreateTexture("digits", sheetImage);
        // Labels run from 1 to 35 and sit at index n - 1; 12 becomes "<sprite=1><sprite=2>".
        for (int n = 1; n < kRank * kRank; ++n) {
            std::string label;
            for (char digit : std::to_string(n)) {
                label += "<sprite=" + std::string(1, digit) + ">";
            }
            tileLabels.push_back(label);
        }
    }

    // Drawn whole, as after the window was exposed, or only where it changed.
    void DrawFrame(const std::string& clock, bool whole = true) {
        if (whole) {
            renderer->Invalidate();
        }
        renderer->BeginFrame({250, 240, 220, 255});
        const float left = (720 - kCell * kRank) / 2;
        const float top = 300;
        renderer->DrawNineSlice(*tile, {}, {4, 4, 4, 4},
                                {left - 10, top - 10, kCell * kRank + 20, kCell * kRank + 20});
        const TextStyle tileStyle{.size = 48,
                                  .horizontal = HorizontalAlign::Center,
                                  .vertical = VerticalAlign::Middle,
                                  .richText = true};
        for (int i = 0; i < kRank * kRank - 1; ++i) {
            const PixelRect cell{left + kCell * static_cast<float>(i % kRank) + 2,
                                 top + kCell * static_cast<float>(i / kRank) + 2, kCell - 4, kCell - 4};
            renderer->DrawNineSlice(*tile, {}, {4, 4, 4, 4}, cell, Rgba::White(), 2.0f);
            text.Draw(tileLabels[static_cast<std::size_t>(i)], cell, tileStyle, &digits);
        }
        const TextStyle hud{.size = 40, .horizontal = HorizontalAlign::Center};
        text.Draw(clock, {0, 80, 720, 60}, hud);
        text.Draw("Best 10.5", {0, 150, 720, 60}, hud);
        text.Draw("最佳时间", {0, 1100, 720, 60}, hud);
        renderer->FillRect({0, 0, 720, 1280}, {50, 50, 50, 40});
        renderer->EndFrame();
    }

    FontLibrary fonts;
    std::unique_ptr<Renderer> renderer;
    TextRenderer text;
    Texture* tile = nullptr;
    SpriteSheet digits;
    std::vector<std::string> tileLabels;
};

void BM_BattleFrameSoftware(benchmark::State& state) {
    BattleScreen screen;
    for (auto _ : state) {
        screen.DrawFrame("12.3");
        // Makes the compiler treat the drawn pixels as used, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond);

// The clock's text changes every tenth of a second; here every frame, the worst case, and only
// the clock is drawn again.
void BM_BattleFrameWithNewClockText(benchmark::State& state) {
    BattleScreen screen;
    int tenths = 0;
    for (auto _ : state) {
        const int shown = tenths++;
        screen.DrawFrame(std::to_string(shown / 10) + "." + std::to_string(shown % 10), false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BattleFrameWithNewClockText)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
