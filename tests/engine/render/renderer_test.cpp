#include "engine/core/log.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

using test::Near;

// No colour drawn below equals this one, so a pixel that still has it was not touched.
constexpr Rgba kBackground{20, 30, 40, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

class OffscreenRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::Offscreen({720, 1280});
        // Stops the set-up here, since the next line would dereference a null renderer.
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame(kBackground);
    }

    // Reads the whole frame for one pixel. A test that looks at many pixels should keep one
    // ReadPixels result instead.
    Rgba PixelAt(int x, int y) const { return renderer->ReadPixels().At(x, y); }

    Texture* FourColourTexture() {
        // 2 × 2 cells of 8 pixels: red, green / blue, yellow.
        const auto png = test::EncodePng(test::CheckerImage(8, 2, {kRed, kGreen, kBlue, kYellow}));
        return renderer->LoadTexture("four", test::Shared(png));
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(OffscreenRenderer, IsSoftwareAndHasTheRequestedSize) {
    EXPECT_TRUE(renderer->IsSoftware());
    EXPECT_EQ(renderer->OutputSize(), (PixelSize{720, 1280}));
}

TEST_F(OffscreenRenderer, FilledRectangleCoversItsAreaOnly) {
    renderer->FillRect({100, 200, 50, 40}, kRed);
    EXPECT_EQ(PixelAt(125, 220), kRed);
    // The left and top edges belong to the rectangle, the right and bottom ones do not: x runs
    // from 100 to 149 and y from 200 to 239.
    EXPECT_EQ(PixelAt(100, 200), kRed);
    EXPECT_EQ(PixelAt(149, 239), kRed);
    EXPECT_EQ(PixelAt(150, 220), kBackground);
    EXPECT_EQ(PixelAt(125, 240), kBackground);
}

TEST_F(OffscreenRenderer, TranslucentRectangleBlendsWithWhatIsBelow) {
    renderer->FillRect({0, 0, 100, 100}, kBlue);
    renderer->FillRect({0, 0, 100, 100}, {255, 0, 0, 128});
    // Alpha 128 of 255 gives 255 * 128 / 255 = 128 of red and leaves 255 * 127 / 255 = 127 of the
    // blue.
    EXPECT_TRUE(Near(PixelAt(50, 50), {128, 0, 127, 255}, 2));
}

TEST_F(OffscreenRenderer, BeginFrameClearsToTheGivenColour) {
    // Fills the frame first, so the corner checks prove that BeginFrame removed older drawing and
    // not just that the frame was empty.
    renderer->FillRect({0, 0, 720, 1280}, kRed);
    renderer->BeginFrame(kGreen);
    EXPECT_EQ(PixelAt(0, 0), kGreen);
    EXPECT_EQ(PixelAt(719, 1279), kGreen);
}

TEST_F(OffscreenRenderer, TextureSourceRectangleSelectsACell) {
    Texture* texture = FourColourTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Size(), (PixelSize{16, 16}));
    // The source starts at texture pixel (8, 8), the lower right cell, so the whole target is
    // yellow.
    renderer->Draw(*texture, {.source = {8, 8, 8, 8}, .dest = {10, 10, 80, 80}});
    EXPECT_EQ(PixelAt(50, 50), kYellow);
    // Without a source the whole texture is drawn. Its 16 pixels become 160, so each cell is 80
    // wide and (240, 240) is the middle of the first.
    renderer->Draw(*texture, {.dest = {200, 200, 160, 160}});
    EXPECT_EQ(PixelAt(240, 240), kRed);
    EXPECT_EQ(PixelAt(320, 240), kGreen);
    EXPECT_EQ(PixelAt(240, 320), kBlue);
}

TEST_F(OffscreenRenderer, TintMultipliesColourAndAlpha) {
    Texture* white = renderer->CreateTexture("white", PixelImage(4, 4, Rgba::White()));
    ASSERT_NE(white, nullptr);
    // The texture is white, so the product of texture and tint is the tint itself.
    renderer->Draw(*white, {.dest = {0, 0, 40, 40}, .tint = {255, 128, 0, 255}});
    EXPECT_TRUE(Near(PixelAt(20, 20), {255, 128, 0, 255}, 2));

    renderer->FillRect({100, 0, 40, 40}, kBlue);
    // The alpha is multiplied as well: an opaque white texture with tint alpha 128 blends like a
    // translucent rectangle of that colour.
    renderer->Draw(*white, {.dest = {100, 0, 40, 40}, .tint = {255, 0, 0, 128}});
    EXPECT_TRUE(Near(PixelAt(120, 20), {128, 0, 127, 255}, 2));
}

TEST_F(OffscreenRenderer, RotationTurnsClockwiseAboutThePivot) {
    // A bar 100 wide and 10 high turned a quarter about its left end points straight down.
    Texture* white = renderer->CreateTexture("white", PixelImage(4, 4, Rgba::White()));
    // The pivot counts from the corner of dest, so (0, 5) is the screen point (300, 305). The
    // turned bar covers x from 295 to 305 and y from 305 to 405, which contains (300, 380) but no
    // longer (380, 305).
    renderer->Draw(*white, {.dest = {300, 300, 100, 10}, .rotationDegrees = 90, .pivot = PixelPoint{0, 5}});
    EXPECT_EQ(PixelAt(300, 380), Rgba::White());
    EXPECT_EQ(PixelAt(380, 305), kBackground);
}

TEST_F(OffscreenRenderer, NineSliceKeepsCornersAndStretchesTheCentre) {
    Texture* texture = FourColourTexture();
    ASSERT_NE(texture, nullptr);
    // Borders of 4 texture pixels drawn at scale 5: corners of 20 pixels in a 300 × 200 panel.
    renderer->DrawNineSlice(*texture, {}, {4, 4, 4, 4}, {100, 100, 300, 200}, Rgba::White(), 5.0f);
    // The four probes lie 5 pixels inside the panel's corners, well within the 20 pixels that each
    // corner covers.
    EXPECT_EQ(PixelAt(105, 105), kRed);
    EXPECT_EQ(PixelAt(395, 105), kGreen);
    EXPECT_EQ(PixelAt(105, 295), kBlue);
    EXPECT_EQ(PixelAt(395, 295), kYellow);
    // The centre stretches texture pixels 4..12 over 260 × 160: left-top quarter is red.
    EXPECT_EQ(PixelAt(150, 150), kRed);
    // The centre covers x from 120 to 380 and y from 120 to 280 and changes colour at (250, 200).
    // This point is in its lower right quarter.
    EXPECT_EQ(PixelAt(350, 250), kYellow);
    EXPECT_EQ(PixelAt(99, 150), kBackground);
}

// From the second frame on, scaled and tinted quads are copies of a composed texture; the
// frames must not differ.
TEST_F(OffscreenRenderer, RepeatedFramesLookTheSame) {
    Texture* texture = FourColourTexture();
    ASSERT_NE(texture, nullptr);
    PixelImage translucent(4, 4, {255, 255, 255, 100});
    // One fully transparent pixel in a translucent texture makes the scaling mix different alphas,
    // where a composed copy could most easily differ from direct drawing.
    translucent.Set(0, 0, {0, 0, 0, 0});
    Texture* soft = renderer->CreateTexture("soft", translucent);
    // Mixes the cases that a composed copy has to reproduce: positions between pixels, a source
    // with a tint, translucent textures and nine-slice panels, all under a clip.
    const auto drawFrame = [&] {
        renderer->BeginFrame(kBackground);
        // Ends at 700, so the last fill, which would reach 900, is cut off there.
        renderer->PushClip({0, 0, 700, 700});
        renderer->Draw(*texture, {.dest = {10.4f, 20.6f, 101, 57}});
        renderer->Draw(*texture,
                       {.source = {0, 0, 8, 8}, .dest = {200, 20, 16, 16}, .tint = {100, 200, 50, 180}});
        renderer->Draw(*soft, {.dest = {300, 300, 90, 90}, .tint = {255, 0, 0, 255}});
        renderer->DrawNineSlice(*texture, {}, {4, 4, 4, 4}, {50.5f, 400, 331, 211}, Rgba::White(), 3.0f);
        renderer->DrawNineSlice(*soft, {}, {1, 1, 1, 1}, {400, 400, 250, 250}, {0, 0, 255, 200});
        renderer->FillRect({600, 600, 300, 300}, {0, 255, 0, 90});
        renderer->PopClip();
        return renderer->ReadPixels();
    };
    const auto differ = [](Rgba a, Rgba b) {
        // Colours may differ by one step of rounding, but alpha has to be equal.
        return std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 || a.a != b.a;
    };
    const PixelImage first = drawFrame();
    for (int frame = 0; frame < 3; ++frame) {
        const PixelImage next = drawFrame();
        ASSERT_EQ(next.pixels.size(), first.pixels.size());
        // Counts the pixels instead of checking each one, so a failure prints one number and not a
        // line for every pixel.
        int differing = 0;
        for (std::size_t i = 0; i < first.pixels.size(); ++i) {
            differing += differ(next.pixels[i], first.pixels[i]) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
    // The translucent fill stays inside the clip.
    EXPECT_EQ(first.At(710, 650), kBackground);
    // The pixel is just outside the soft panel, which ends at 650, so only the fill lies over the
    // background. Green with alpha 90 gives about 255 * 90 / 255 + 30 * 165 / 255 = 109 for the
    // green channel.
    EXPECT_TRUE(Near(first.At(650, 650), {12, 108, 24, 255}, 2));
}

// A frame that looks like the one on screen draws nothing; one that differs is drawn only where
// it differs, and the result is the frame drawn whole, pixel for pixel. An invalidated renderer
// (a window exposed) draws the next frame whatever it looks like.
// Also inside a viewport of a larger output, whose bars stay as they are.
class RecordedFrames : public ::testing::TestWithParam<PixelRect> {};

TEST_P(RecordedFrames, DrawOnlyWhatChangedAndLookAsIfDrawnWhole) {
    struct Screen {
        explicit Screen(const PixelRect& viewport) { renderer->SetViewport(viewport); }
        std::unique_ptr<Renderer> renderer = Renderer::Offscreen({260, 220});
        std::vector<std::uint8_t> background =
            test::EncodePng(test::CheckerImage(8, 2, {kRed, kGreen, kBlue, kYellow}));
        // Scaled and larger than the screen, a sharp-edged square that moves and a clock-like fill.
        Texture* back = renderer->LoadTexture("back", test::Shared(background));
        Texture* square = renderer->CreateTexture("square", PixelImage(4, 4, {255, 255, 255, 160}));
        bool Frame(float x, Rgba fill) {
            renderer->BeginFrame(kBackground);
            renderer->Draw(*back, {.dest = {-20, -20, 240, 240}});
            renderer->PushClip({0, 0, 150, 200});
            renderer->Draw(*square, {.dest = {x, 50.5f, 33, 40}, .tint = {0, 0, 255, 255}});
            renderer->PopClip();
            renderer->FillRect({120, 150, 30, 20}, fill);
            return renderer->EndFrame();
        }
    };
    Screen partial(GetParam());
    Screen whole(GetParam());
    const auto drawWhole = [&](float x, Rgba fill) {
        whole.renderer->Invalidate();
        whole.Frame(x, fill);
    };
    EXPECT_TRUE(partial.Frame(10, kRed));
    EXPECT_TRUE(partial.Frame(10, kRed)) << "quads first drawn directly are drawn again composed";
    EXPECT_FALSE(partial.Frame(10, kRed)) << "a still frame";
    EXPECT_FALSE(partial.Frame(10, kRed));
    drawWhole(10, kRed);
    drawWhole(10, kRed);

    const std::pair<float, Rgba> changes[] = {{14.5f, kRed}, {14.5f, {0, 0, 0, 120}}, {130, {0, 0, 0, 120}}};
    for (const auto& [x, fill] : changes) {
        EXPECT_TRUE(partial.Frame(x, fill));
        drawWhole(x, fill);
        partial.Frame(x, fill);
        drawWhole(x, fill);
        EXPECT_EQ(partial.renderer->ReadPixels().pixels, whole.renderer->ReadPixels().pixels) << x;
    }
    EXPECT_FALSE(partial.Frame(130, {0, 0, 0, 120}));
    partial.renderer->Invalidate();
    EXPECT_TRUE(partial.Frame(130, {0, 0, 0, 120})) << "exposed";
    EXPECT_FALSE(partial.Frame(130, {0, 0, 0, 120}));
}

INSTANTIATE_TEST_SUITE_P(WholeOutputOrViewport, RecordedFrames,
                         ::testing::Values(PixelRect{}, PixelRect{30, 10, 200, 200}));

// A window being resized: every frame comes at a new size of the play area, drawn whole in one
// frame (opaque quads copied straight to the screen, the others composed at once) from pixels
// kept meanwhile. Each looks as the same frame drawn by a renderer that has always been at that
// size, pixel for pixel, and so does the first frame after it that draws only what changed.
TEST(RendererResize, EachSizeIsDrawnInOneFrameAsIfDrawnThereFromTheStart) {
    struct Screen {
        std::unique_ptr<Renderer> renderer = Renderer::Offscreen({300, 260});
        Texture* back =
            renderer->LoadTexture("back", test::Shared(test::EncodePng(test::PatternImage(90, 120), true)));
        Texture* photo =
            renderer->LoadTexture("photo", test::Shared(test::EncodePng(test::PatternImage(40, 30))));
        Texture* panel = renderer->LoadTexture(
            "panel", test::Shared(test::EncodePng(test::CheckerImage(
                         4, 3, {kRed, kGreen, kBlue, kYellow, kRed, kGreen, kBlue, kYellow, kRed}))));
        bool Frame(const PixelRect& area, float x) {
            renderer->SetViewport(area);
            const float w = area.w;
            const float h = area.h;
            renderer->BeginFrame(kBackground);
            renderer->Draw(*back, {.dest = {0, 0, w, h}});
            renderer->Draw(*photo,
                           {.dest = {w * 0.1f, h * 0.2f, w * 0.5f, h * 0.3f}, .tint = {255, 255, 255, 200}});
            renderer->DrawNineSlice(*panel, {}, {4, 4, 4, 4}, {w * 0.3f, h * 0.55f, w * 0.6f, h * 0.3f});
            renderer->Draw(*photo, {.dest = {x, h * 0.1f, 20, 15}});
            return renderer->EndFrame();
        }
    };
    const PixelRect start{10, 0, 150, 260};
    const PixelRect sizes[] = {{0, 20, 300, 200}, {40, 5, 117, 250}, start};
    Screen resized;
    resized.Frame(start, 5);
    resized.renderer->KeepSourcePixels(true);
    for (const PixelRect& area : sizes) {
        EXPECT_TRUE(resized.Frame(area, 5));
        EXPECT_FALSE(resized.Frame(area, 5)) << "drawn whole in its first frame at the size";
        EXPECT_TRUE(resized.back->HoldsPixels()) << "kept for the next size";
        Screen fresh;
        fresh.Frame(area, 5);
        fresh.Frame(area, 5);
        EXPECT_TRUE(resized.renderer->ReadPixels().pixels == fresh.renderer->ReadPixels().pixels)
            << area.w << " x " << area.h;
        // The next change is drawn in part, over the opaque quad first copied straight.
        EXPECT_TRUE(resized.Frame(area, 9));
        fresh.Frame(area, 9);
        fresh.Frame(area, 9);
        EXPECT_TRUE(resized.renderer->ReadPixels().pixels == fresh.renderer->ReadPixels().pixels)
            << "moved, " << area.w << " x " << area.h;
        resized.Frame(area, 5);
    }
    resized.renderer->KeepSourcePixels(false);
    EXPECT_FALSE(resized.back->HoldsPixels()) << "given up once the size settles";
}

TEST(RendererViewport, DrawingSeesTheViewportAsItsOutputWithBarsAround) {
    std::unique_ptr<Renderer> renderer = Renderer::Offscreen({100, 60});
    renderer->SetViewport({30, 0, 40, 60});
    EXPECT_EQ(renderer->OutputSize(), (PixelSize{40, 60}));
    EXPECT_EQ(renderer->WholeOutputSize(), (PixelSize{100, 60}));
    renderer->BeginFrame(kBackground);
    renderer->FillRect({0, 0, 10, 10}, kRed);
    renderer->FillRect({35, 50, 20, 20}, kGreen); // runs over the viewport's edge
    renderer->Present();
    PixelImage frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width, 100) << "the whole output, bars included";
    EXPECT_EQ(frame.At(29, 5), kBarColor);
    EXPECT_EQ(frame.At(30, 5), kRed) << "the viewport's corner is drawing's origin";
    EXPECT_EQ(frame.At(45, 30), kBackground);
    EXPECT_EQ(frame.At(69, 55), kGreen);
    EXPECT_EQ(frame.At(70, 55), kBarColor) << "nothing is drawn outside the viewport";

    renderer->SetViewport({0, 0, 40, 60});
    renderer->BeginFrame(kBackground);
    renderer->FillRect({0, 0, 10, 10}, kRed);
    renderer->FillRect({35, 50, 20, 20}, kGreen);
    renderer->Present();
    frame = renderer->ReadPixels();
    EXPECT_EQ(frame.At(0, 5), kRed) << "a moved viewport draws the next frame whole";
    EXPECT_EQ(frame.At(35, 5), kBackground);
    EXPECT_EQ(frame.At(45, 5), kBarColor);
}

TEST_F(OffscreenRenderer, NestedClipsIntersect) {
    renderer->PushClip({0, 0, 200, 200});
    renderer->PushClip({100, 100, 200, 200});
    // Asks for the whole frame, but only the overlap of the two clips, from 100 to 200 on both
    // axes, may turn red.
    renderer->FillRect({0, 0, 720, 1280}, kRed);
    EXPECT_EQ(PixelAt(150, 150), kRed);
    EXPECT_EQ(PixelAt(50, 150), kBackground);
    EXPECT_EQ(PixelAt(250, 150), kBackground);
    renderer->PopClip();
    // After one pop the outer clip is in force again: (50, 50) can be drawn, while (250, 250) is
    // still outside.
    renderer->FillRect({0, 0, 720, 1280}, kGreen);
    EXPECT_EQ(PixelAt(50, 50), kGreen);
    EXPECT_EQ(PixelAt(250, 250), kBackground);
    renderer->PopClip();
    // With both clips gone, a place outside either of them can be drawn again.
    renderer->FillRect({600, 600, 10, 10}, kBlue);
    EXPECT_EQ(PixelAt(605, 605), kBlue);
}

TEST_F(OffscreenRenderer, DisjointClipsDrawNothing) {
    renderer->PushClip({0, 0, 100, 100});
    renderer->PushClip({200, 200, 100, 100});
    // The clips share no pixel. An empty overlap has to mean that nothing is drawn, not that there
    // is no clip.
    renderer->FillRect({0, 0, 720, 1280}, kRed);
    const PixelImage frame = renderer->ReadPixels();
    EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), kRed), 0);
}

TEST_F(OffscreenRenderer, UnbalancedPopClipWarns) {
    LogCapture capture;
    // SetUp pushes no clip, so there is nothing to pop. The call has to warn and leave the
    // renderer alone.
    renderer->PopClip();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "PopClip without a matching PushClip"));
}

TEST_F(OffscreenRenderer, TexturesAreCachedByKey) {
    Texture* first = FourColourTexture();
    ASSERT_NE(first, nullptr);
    // A cached key is not decoded again, so even bytes that are no image give the texture.
    const std::vector<std::uint8_t> garbage{1, 2, 3};
    EXPECT_EQ(renderer->LoadTexture("four", test::Shared(garbage)), first);
    EXPECT_EQ(renderer->FindTexture("four"), first);
    renderer->ReleaseTexture("four");
    EXPECT_EQ(renderer->FindTexture("four"), nullptr);
}

// A large image is held once: while a composed copy of it stands in, its own pixels are freed,
// and decoded again from its bytes when a new size needs them.
struct ScaledCase {
    PixelRect source; // empty: the whole image
    PixelRect dest;
};

// A large image drawn scaled is composed straight from its bytes, a row at a time, and never
// decoded whole; its pixels are those of the same image composed from decoded pixels.
class LargeImageScaled : public OffscreenRenderer, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(LargeImageScaled, IsComposedFromItsBytesAsFromItsPixels) {
    const PixelImage image = test::PatternImage(333, 301);
    Texture* large = renderer->LoadTexture("large", test::Shared(test::EncodePng(image)));
    ASSERT_NE(large, nullptr);
    auto reference = Renderer::Offscreen({720, 1280});
    ASSERT_NE(reference, nullptr);
    Texture* decoded = reference->CreateTexture("decoded", image);
    ASSERT_NE(decoded, nullptr);
    ASSERT_FALSE(decoded->CanReleasePixels());
    const auto drawn = [&](Renderer& target, Texture& texture) {
        for (int frame = 0; frame < 2; ++frame) { // composed by the second frame at the latest
            target.BeginFrame(kBackground);
            target.Draw(texture, {.source = GetParam().source, .dest = GetParam().dest});
            target.EndFrame();
        }
        return target.ReadPixels();
    };
    EXPECT_TRUE(drawn(*renderer, *large).pixels == drawn(*reference, *decoded).pixels);
    EXPECT_FALSE(large->HoldsPixels());
}

INSTANTIATE_TEST_SUITE_P(SizesAndCells, LargeImageScaled,
                         ::testing::Values(ScaledCase{{}, {10, 20, 300, 280}},
                                           ScaledCase{{}, {0, 0, 653, 653}},
                                           ScaledCase{{}, {5.4f, 7.6f, 94, 31}},
                                           ScaledCase{{}, {3, 3, 700, 1201}},
                                           ScaledCase{{37, 11, 200, 150}, {40, 50, 31, 51}},
                                           ScaledCase{{100, 0, 233, 301}, {0, 0, 466, 300}}));

TEST_F(OffscreenRenderer, AnImageIsDecodedWhereItsPixelsAreNeededAndGivesThemUpWhenComposed) {
    const PixelImage image = test::PatternImage(320, 300);
    Texture* large = renderer->LoadTexture("large", test::Shared(test::EncodePng(image)));
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(large->CanReleasePixels());
    EXPECT_FALSE(large->HoldsPixels()) << "nothing decoded before it is drawn";
    EXPECT_FALSE(renderer->CreateTexture("made", image)->CanReleasePixels()) << "pixels of no file";
    const auto frame = [&](const SpriteDraw& draw) {
        renderer->BeginFrame(kBackground);
        renderer->Draw(*large, draw);
        renderer->EndFrame();
    };
    // Tinted, it is composed from its decoded pixels, which go once the copy stands in.
    const SpriteDraw tinted{.dest = {10, 20, 500, 500}, .tint = {200, 100, 50, 255}};
    frame(tinted);
    frame(tinted);
    EXPECT_FALSE(large->HoldsPixels());
    frame(tinted);
    EXPECT_FALSE(large->HoldsPixels()) << "the composed copy is drawn";
    // At its own size it is copied from its pixels, decoded again.
    frame({.dest = {0, 0, 320, 300}});
    EXPECT_TRUE(large->HoldsPixels());
    auto reference = Renderer::Offscreen({720, 1280});
    ASSERT_NE(reference, nullptr);
    Texture* decoded = reference->CreateTexture("decoded", image);
    ASSERT_NE(decoded, nullptr);
    reference->BeginFrame(kBackground);
    reference->Draw(*decoded, {.dest = {0, 0, 320, 300}});
    reference->EndFrame();
    EXPECT_TRUE(renderer->ReadPixels().pixels == reference->ReadPixels().pixels);
}

// A scale animation: copies scaled from the bytes would decode the file again in every frame.
TEST_F(OffscreenRenderer, AnImageDrawnAtANewSizeEveryFrameIsDrawnFromItsPixels) {
    Texture* image =
        renderer->LoadTexture("image", test::Shared(test::EncodePng(test::PatternImage(200, 100))));
    ASSERT_NE(image, nullptr);
    const auto frame = [&](float width, float height) {
        renderer->BeginFrame(kBackground);
        renderer->Draw(*image, {.dest = {10, 10, width, height}});
        renderer->EndFrame();
    };
    frame(170, 85);
    EXPECT_EQ(renderer->ComposedPixels(), 170u * 85u) << "composed from the bytes";
    EXPECT_FALSE(image->HoldsPixels());
    frame(180, 90);
    EXPECT_TRUE(image->HoldsPixels()) << "the next size is drawn from the decoded pixels";
}

// A form that closes while the rest of the screen stays: its composed copy goes with it, the copy
// of what is still shown stays.
TEST_F(OffscreenRenderer, ComposedCopiesOfQuadsNoLongerDrawnGo) {
    Texture* texture = FourColourTexture();
    ASSERT_NE(texture, nullptr);
    const auto frame = [&](bool withForm) {
        renderer->BeginFrame(kBackground);
        renderer->Draw(*texture, {.dest = {10, 10, 100, 50}});
        if (withForm) {
            renderer->Draw(*texture, {.dest = {300, 300, 40, 30}});
        }
        renderer->EndFrame();
    };
    frame(true);
    frame(true);
    EXPECT_EQ(renderer->ComposedPixels(), 100u * 50u + 40u * 30u);
    frame(false);
    EXPECT_EQ(renderer->ComposedPixels(), 100u * 50u);
    frame(false);
    EXPECT_EQ(renderer->ComposedPixels(), 100u * 50u);
}

TEST_F(OffscreenRenderer, BytesThatAreNoImageLogAnError) {
    LogCapture capture;
    const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(renderer->LoadTexture("broken", test::Shared(garbage)), nullptr);
    EXPECT_EQ(renderer->LoadTexture("empty", nullptr), nullptr);
    const auto errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].starts_with("Cannot decode image 'broken'"));
    EXPECT_EQ(renderer->FindTexture("broken"), nullptr);
}

TEST_F(OffscreenRenderer, SavedPngLoadsBackWithTheSamePixels) {
    renderer->FillRect({10, 10, 100, 100}, kRed);
    renderer->FillRect({400, 900, 50, 50}, {0, 255, 0, 100});
    const auto path = test::TempPath("frame.png");
    ASSERT_TRUE(renderer->SavePng(path));

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 720);
    EXPECT_EQ(loaded->h, 1280);
    SDL_FreeSurface(loaded);

    auto other = Renderer::Offscreen({720, 1280});
    Texture* texture = other->LoadTexture("frame", test::Shared(test::ReadFileBytes(path)));
    ASSERT_NE(texture, nullptr);
    other->BeginFrame(Rgba::Black());
    other->Draw(*texture, {.dest = {0, 0, 720, 1280}});
    EXPECT_EQ(other->ReadPixels().pixels, renderer->ReadPixels().pixels);
}

TEST_F(OffscreenRenderer, SaveToAMissingFolderFails) {
    LogCapture capture;
    // TempPath creates only the folder of this process, not the folders inside the given name, so
    // the target folder is missing.
    EXPECT_FALSE(renderer->SavePng(test::TempPath("no/such/folder/frame.png")));
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
}

TEST(Renderer, OffscreenOfNoSizeIsRefused) {
    LogCapture capture;
    // One side of 0 is enough for a refusal, even though the other is valid.
    EXPECT_EQ(Renderer::Offscreen({0, 100}), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot create an offscreen renderer of size 0x100"));
}

} // namespace
} // namespace engine
