#include "engine/core/log.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/render/text_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace engine {
namespace {

constexpr Rgba kPaper{240, 240, 240, 255};

// The smallest rectangle holding every pixel that differs from the background.
std::optional<PixelRect> InkBounds(const PixelImage& frame, Rgba background) {
    // The minimums start beyond the image and the maximums before it, so the first differing pixel
    // sets all four.
    int left = frame.width, top = frame.height, right = -1, bottom = -1;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.At(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Still -1 means that no pixel differed, which is reported as no rectangle instead of one with
    // a negative size.
    if (right < 0) {
        return std::nullopt;
    }
    // Both ends are inclusive pixel positions, hence the + 1: ink in columns 3 to 5 is 3 wide.
    return PixelRect{float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
}

// Touching edges count as inside.
bool IsInside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::Offscreen({720, 1280});
        // The check must come before the renderer is used, and a fatal failure in SetUp also keeps
        // the test body from running.
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame(kPaper);
        text = std::make_unique<TextRenderer>(*renderer, fonts);
    }

    // Compares against kPaper, so the result is only meaningful for a frame begun with that
    // colour.
    std::optional<PixelRect> Ink() const { return InkBounds(renderer->ReadPixels(), kPaper); }

    // Members are destroyed in reverse order, so the text renderer goes before the renderer and
    // the fonts it was built from. Keep this order.
    FontLibrary fonts;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextRenderer> text;
};

TEST_F(TextDrawing, EnglishTextInksItsBoxOnly) {
    const PixelRect box{100, 100, 400, 80};
    text->Draw("Best time 12.3", box, {.size = 40});
    const auto ink = Ink();
    ASSERT_TRUE(ink.has_value());
    EXPECT_TRUE(IsInside(*ink, box));
    // Fourteen characters at 40 pixels are far wider than this, so the bound catches text that is
    // cut short or mostly absent.
    EXPECT_GT(ink->w, 150);
}

TEST_F(TextDrawing, ChineseTextIsDrawnWithTheFallbackFont) {
    // Both calls ask for the regular slot; only the character without a glyph there is sent to the
    // fallback.
    EXPECT_EQ(fonts.SlotFor(FontSlot::Regular, U'A', 40), FontSlot::Regular);
    EXPECT_EQ(fonts.SlotFor(FontSlot::Regular, U'最', 40), FontSlot::Cjk);
    const PixelRect box{100, 300, 400, 80};
    text->Draw("最佳时间", box, {.size = 40});
    const auto ink = Ink();
    ASSERT_TRUE(ink.has_value());
    EXPECT_TRUE(IsInside(*ink, box));
    // Four full-width ideographs of 40 pixels: far wider than four missing-glyph boxes would be.
    EXPECT_GT(ink->w, 140);
}

// The CJK font has no bold face: bold Chinese is it emboldened, with visibly thicker strokes.
TEST_F(TextDrawing, BoldChineseIsEmboldened) {
    EXPECT_EQ(fonts.SlotFor(FontSlot::Bold, U'最', 40), FontSlot::CjkBold);
    EXPECT_EQ(fonts.SlotFor(FontSlot::Bold, U'A', 40), FontSlot::Bold);
    text->Draw("最佳时间", {100, 100, 400, 80}, {.size = 40, .color = Rgba::Black()});
    text->Draw("最佳时间", {100, 300, 400, 80}, {.face = FontFace::Bold, .size = 40, .color = Rgba::Black()});
    const PixelImage frame = renderer->ReadPixels();
    const auto inkBetween = [&](int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 100; x < 500; ++x) {
                ink += 255 - frame.At(x, y).g;
            }
        }
        return ink;
    };
    EXPECT_GT(inkBetween(300, 380), inkBetween(100, 180) * 5 / 4);
}

// One open font per slot serves every size: text laid out and drawn after other sizes looks as
// in a library that only ever saw its own size.
TEST_F(TextDrawing, EachSizeLooksTheSameWhateverSizesCameBefore) {
    const PixelRect box{20, 400, 680, 120};
    const auto drawn = [&](TextRenderer& drawer, Renderer& target) {
        target.BeginFrame(kPaper);
        drawer.Draw("Moves 128 最佳", box, {.size = 30});
        const PixelImage frame = target.ReadPixels();
        return std::vector<Rgba>(frame.pixels.begin() + 400 * frame.width,
                                 frame.pixels.begin() + 520 * frame.width);
    };
    text->Draw("Best time 12.3 秒", {20, 20, 680, 120}, {.size = 64});
    text->Draw("Best time 12.3", {20, 200, 680, 120}, {.face = FontFace::Bold, .size = 18});
    const std::vector<Rgba> afterOthers = drawn(*text, *renderer);

    FontLibrary freshFonts;
    std::unique_ptr<Renderer> fresh = Renderer::Offscreen({720, 1280});
    ASSERT_NE(fresh, nullptr);
    TextRenderer freshText(*fresh, freshFonts);
    EXPECT_TRUE(afterOthers == drawn(freshText, *fresh));
    EXPECT_EQ(fonts.Get(FontSlot::Regular, 30), fonts.Get(FontSlot::Regular, 64)) << "one font per slot";
}

TEST_F(TextDrawing, TextTakesItsColourAndAlpha) {
    // The two letters share one frame and are told apart by height: the opaque one starts at 10,
    // the half-transparent one at 200.
    text->Draw("H", {10, 10, 200, 100}, {.size = 80, .color = {200, 0, 0, 255}});
    text->Draw("H", {10, 200, 200, 100}, {.size = 80, .color = {0, 0, 0, 128}});
    const PixelImage frame = renderer->ReadPixels();
    // Searches the 200 by 100 area starting at x 10 and the given top. One pixel within 2 per
    // channel is enough, since edges are blended and only the solid inside of a glyph has the full
    // colour. Alpha is not compared.
    const auto has = [&](Rgba color, int top) {
        for (int y = top; y < top + 100; ++y) {
            for (int x = 10; x < 210; ++x) {
                if (std::abs(frame.At(x, y).r - color.r) <= 2 && std::abs(frame.At(x, y).g - color.g) <= 2 &&
                    std::abs(frame.At(x, y).b - color.b) <= 2) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(has({200, 0, 0, 255}, 10));
    // Half-transparent black over the paper's 240 gives 120 where the glyph is solid.
    EXPECT_TRUE(has({120, 120, 120, 255}, 200));
    // Finding full black would mean that the alpha had been ignored.
    EXPECT_FALSE(has({0, 0, 0, 255}, 200));
}

// The expected fractions include the word's own size: ink 120 pixels wide against the left edge of
// a 600 pixel box has its centre at 60, which is 0.1 and not 0.
struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    // Where the ink's centre lies in the box, as fractions of its size.
    float x;
    float y;
};

TEST_F(TextDrawing, AlignmentPlacesTheInkInTheBox) {
    const PixelRect box{60, 200, 600, 600};
    const std::vector<AlignCase> cases{
        {HorizontalAlign::Left, VerticalAlign::Upper, 0.1f, 0.05f},
        {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
        {HorizontalAlign::Right, VerticalAlign::Lower, 0.9f, 0.95f},
        {HorizontalAlign::Right, VerticalAlign::Upper, 0.9f, 0.05f},
        {HorizontalAlign::Left, VerticalAlign::Lower, 0.1f, 0.95f},
    };
    for (const AlignCase& c : cases) {
        // Without a new frame the ink of earlier cases would remain and widen the bounds.
        renderer->BeginFrame(kPaper);
        text->Draw("Menu", box, {.size = 40, .horizontal = c.horizontal, .vertical = c.vertical});
        const auto ink = Ink();
        ASSERT_TRUE(ink.has_value());
        const PixelPoint centre = ink->Center();
        // A tolerance of 0.06 is 36 pixels in this box, enough for differences in glyph shapes but
        // far less than the distance between two alignments.
        EXPECT_NEAR((centre.x - box.x) / box.w, c.x, 0.06f) << int(c.horizontal) << "," << int(c.vertical);
        EXPECT_NEAR((centre.y - box.y) / box.h, c.y, 0.06f) << int(c.horizontal) << "," << int(c.vertical);
    }
}

TEST_F(TextDrawing, WrapStaysInTheBoxAndOverflowRunsPastIt) {
    const PixelRect box{100, 100, 200, 400};
    const char* sentence = "the quick brown fox jumps over the lazy dog";
    text->Draw(sentence, box, {.size = 30, .wrap = TextWrap::Wrap});
    const auto wrapped = Ink();
    ASSERT_TRUE(wrapped.has_value());
    EXPECT_LE(wrapped->Right(), box.Right());
    // More than 90 pixels of ink cannot come from one or two lines of 30 pixel text, so the
    // sentence must really have wrapped.
    EXPECT_GT(wrapped->h, 3 * 30);

    renderer->BeginFrame(kPaper);
    text->Draw(sentence, box, {.size = 30, .wrap = TextWrap::Overflow});
    const auto overflowing = Ink();
    ASSERT_TRUE(overflowing.has_value());
    // The box ends at 300, so the line must reach past 500, while the height bound below shows
    // that it is still a single line.
    EXPECT_GT(overflowing->Right(), box.Right() + 200);
    EXPECT_LT(overflowing->h, 40);
}

TEST_F(TextDrawing, MeasureGivesThePreferredSizeAndTheWrappedSize) {
    const TextStyle style{.size = 30};
    const TextExtent line = text->Measure("hello world", style);
    EXPECT_GT(line.width, 100);
    // One pixel less than the natural width is just too narrow, which forces the break at the
    // space and gives two lines.
    const TextExtent wrapped = text->Measure("hello world", style, line.width - 1);
    EXPECT_LT(wrapped.width, line.width);
    EXPECT_NEAR(wrapped.height, line.height * 2, 2);
    EXPECT_EQ(text->Measure("", style), (TextExtent{}));
    const TextExtent spaced = text->Measure("a\nb", {.size = 30, .lineSpacing = 2});
    // With a spacing of 2 the second line starts two line heights down, so the total is one height
    // plus two, or three.
    EXPECT_NEAR(spaced.height, line.height * 3, 1);
}

// A running clock: every frame shows a new text beside one that stays. Only what the last frames
// drew is kept; the text that stays is never rendered again.
TEST_F(TextDrawing, RunsNoLongerDrawnAreNotKept) {
    for (int tenth = 0; tenth < 300; ++tenth) {
        renderer->BeginFrame(kPaper);
        text->Draw("Best", {0, 0, 300, 60}, {.size = 30});
        text->Draw(std::to_string(tenth / 10) + "." + std::to_string(tenth % 10), {0, 100, 300, 60},
                   {.size = 40});
        renderer->EndFrame();
    }
    EXPECT_EQ(text->GetStats().runsRendered, 301u);
    EXPECT_LE(text->CachedRuns(), 3u);
}

TEST_F(TextDrawing, UnchangedTextIsLaidOutAndRenderedOnce) {
    const TextStyle style{.size = 30, .horizontal = HorizontalAlign::Center};
    text->Draw("Rank 3 最佳", {0, 0, 400, 100}, style);
    const TextRenderer::Stats first = text->GetStats();
    EXPECT_EQ(first.layoutsMade, 1u);
    // The text mixes scripts, so it splits into a Latin run and a CJK run, each rendered
    // separately.
    EXPECT_EQ(first.runsRendered, 2u);
    const PixelImage firstFrame = renderer->ReadPixels();
    // Each pass clears the frame and draws the same text again; neither counter may move.
    for (int frame = 0; frame < 5; ++frame) {
        renderer->BeginFrame(kPaper);
        text->Draw("Rank 3 最佳", {0, 0, 400, 100}, style);
    }
    EXPECT_EQ(text->GetStats().runsRendered, 2u);
    EXPECT_EQ(text->GetStats().layoutsMade, 1u);
    // Reused runs must give the same picture as the first drawing, pixel for pixel.
    EXPECT_EQ(renderer->ReadPixels().pixels, firstFrame.pixels);
    // Another colour is rendered anew but needs no new layout; fading needs neither.
    text->Draw("Rank 3 最佳", {0, 0, 400, 100}, {.size = 30, .color = {255, 0, 0, 255}});
    // Both runs are rendered again in red, 2 + 2 = 4.
    EXPECT_EQ(text->GetStats().runsRendered, 4u);
    // Steps through 250, 200, 150, 100 and 50. The counter stays at 4, so alpha is not part of
    // what identifies a rendered run.
    for (int alpha = 250; alpha > 0; alpha -= 50) {
        text->Draw("Rank 3 最佳", {0, 0, 400, 100}, {.size = 30, .color = {255, 0, 0, std::uint8_t(alpha)}});
    }
    EXPECT_EQ(text->GetStats().runsRendered, 4u);
    // The later calls changed the colour and alpha and no longer named an alignment, yet the first
    // layout still served them all.
    EXPECT_EQ(text->GetStats().layoutsMade, 1u);
}

// A frame is drawn after it is recorded: runs pushed out of the cache by later texts of the same
// frame must still be there to draw (the sanitizer build catches a run freed too early).
TEST_F(TextDrawing, AFrameOfMoreTextsThanTheCacheHoldsDrawsThemAll) {
    const TextStyle style{.size = 12};
    for (int i = 0; i < 1100; ++i) {
        text->Draw(std::to_string(i),
                   {static_cast<float>(i % 30) * 24, static_cast<float>(i / 30) * 16, 24, 16}, style);
    }
    const std::optional<PixelRect> ink = Ink();
    ASSERT_TRUE(ink.has_value());
    EXPECT_LT(ink->y, 4.0f) << "the first texts, pushed out of the cache, are drawn";
    EXPECT_GT(ink->Bottom(), 36 * 16.0f) << "and so are the last";
}

class SpriteText : public TextDrawing {
protected:
    void SetUp() override {
        TextDrawing::SetUp();
        // Three cells of 16 pixels: red, green, blue.
        const auto png = test::EncodePng(test::CheckerImage(16, 3, {kRed, kGreen, kBlue}));
        sheet.texture = renderer->LoadTexture("digits", test::Shared(png));
        ASSERT_NE(sheet.texture, nullptr);
        sheet.cells = {{0, 0, 16, 16}, {16, 0, 16, 16}, {32, 0, 16, 16}};
    }

    // Counts exact matches only, so pixels blended at a sprite's edge are left out.
    std::size_t Count(Rgba color) const {
        const PixelImage frame = renderer->ReadPixels();
        return static_cast<std::size_t>(std::count(frame.pixels.begin(), frame.pixels.end(), color));
    }

    static constexpr Rgba kRed{255, 0, 0, 255};
    static constexpr Rgba kGreen{0, 255, 0, 255};
    static constexpr Rgba kBlue{0, 0, 255, 255};
    SpriteSheet sheet;
};

TEST_F(SpriteText, SpriteTagDrawsItsCellAtLineHeight) {
    const PixelRect box{100, 100, 300, 100};
    text->Draw("<sprite=2>", box, {.size = 40, .richText = true}, &sheet);
    const auto ink = Ink();
    ASSERT_TRUE(ink.has_value());
    EXPECT_TRUE(IsInside(*ink, box));
    EXPECT_EQ(renderer->ReadPixels().At(int(ink->Center().x), int(ink->Center().y)), kBlue);
    // A single pixel of a neighbouring colour would show that sampling reached outside the chosen
    // cell.
    EXPECT_EQ(Count(kRed) + Count(kGreen), 0u);
    // A square cell at the font's height, about 40 pixels for a 40 pixel font.
    EXPECT_NEAR(ink->h, 47, 8);
    EXPECT_NEAR(ink->w, ink->h, 1);
}

TEST_F(SpriteText, SpritesMixWithTextInOrder) {
    text->Draw("x<sprite=0>y<sprite=1>", {0, 0, 700, 100}, {.size = 40, .richText = true}, &sheet);
    const PixelImage frame = renderer->ReadPixels();
    std::optional<int> redX, greenX;
    // Goes column by column, so the first hit of a colour is its leftmost column. It stops once
    // both colours are found.
    for (int x = 0; x < 700 && !(redX && greenX); ++x) {
        for (int y = 0; y < 100; ++y) {
            if (!redX && frame.At(x, y) == kRed) {
                redX = x;
            }
            if (!greenX && frame.At(x, y) == kGreen) {
                greenX = x;
            }
        }
    }
    ASSERT_TRUE(redX && greenX);
    // Red must leave room for the "x" before it, and green must lie more than 40 pixels further
    // on, past the red sprite and the "y".
    EXPECT_GT(*redX, 10);
    EXPECT_GT(*greenX, *redX + 40);
}

TEST_F(SpriteText, TagsWithoutACellOrOutsideRichTextAreDrawnAsText) {
    // Three reasons for a tag to stay text, one per band: an index beyond the three cells, rich
    // text switched off, and no sheet at all.
    text->Draw("<sprite=7>", {0, 0, 700, 100}, {.size = 30, .richText = true}, &sheet);
    text->Draw("<sprite=1>", {0, 200, 700, 100}, {.size = 30, .richText = false}, &sheet);
    text->Draw("<sprite=1>", {0, 400, 700, 100}, {.size = 30, .richText = true}, nullptr);
    EXPECT_EQ(Count(kRed) + Count(kGreen) + Count(kBlue), 0u);
    const PixelImage frame = renderer->ReadPixels();
    for (int top : {0, 200, 400}) {
        // Copies each band into an image of its own so that InkBounds sees one line at a time; on
        // the whole frame, one visible line would hide the absence of another.
        PixelImage band(700, 100);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 700; ++x) {
                band.Set(x, y, frame.At(x, top + y));
            }
        }
        const auto ink = InkBounds(band, kPaper);
        ASSERT_TRUE(ink.has_value()) << top;
        EXPECT_GT(ink->w, 100) << top;
    }
}

TEST(TextWithoutFonts, DrawsNothingAndDoesNotCrash) {
    auto renderer = Renderer::Offscreen({200, 200});
    renderer->BeginFrame(kPaper);
    // Built from empty font paths, so no slot has a font to draw with. Drawing must leave the
    // frame untouched and measuring must give a width of 0.
    FontLibrary none(FontFiles{});
    TextRenderer text(*renderer, none);
    text.Draw("hello 你好", {0, 0, 200, 200}, {.size = 30});
    EXPECT_FALSE(InkBounds(renderer->ReadPixels(), kPaper).has_value());
    EXPECT_EQ(text.Measure("hello", {.size = 30}).width, 0);
}

class FontSearchTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so the variable is removed after each test,
    // even a failed one, to keep it from reaching later tests.
    void TearDown() override { unsetenv(kVar); }
    static constexpr const char* kVar = "SLIDEPUZZLE_TEST_FONT";
};

TEST_F(FontSearchTest, EnvironmentWinsThenCandidatesThenAnError) {
    const auto chosen = test::TempPath("chosen.ttf");
    // One letter is no font, yet the search is expected to accept the file, so a match rests on
    // the file being there and not on its contents.
    std::ofstream(chosen) << "x";
    const auto candidate = test::TempPath("candidate.ttf");
    std::ofstream(candidate) << "x";
    // The first candidate does not exist, so the search has to move on to the second.
    const FontSearch search{.envVar = kVar, .candidates = {"/no/such/font.ttf", candidate}, .use = "tests"};

    EXPECT_EQ(FindFontFile(search), candidate);
    setenv(kVar, chosen.c_str(), 1);
    EXPECT_EQ(FindFontFile(search), chosen);

    LogCapture capture;
    // A variable that names no file is reported as a warning and then passed over in favour of the
    // candidates.
    setenv(kVar, "/no/such/override.ttf", 1);
    EXPECT_EQ(FindFontFile(search), candidate);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "SLIDEPUZZLE_TEST_FONT names no font file: /no/such/override.ttf"));
    // The variable still holds the bad path and there are no candidates, so the result is an empty
    // path and the log entry is an error.
    EXPECT_EQ(FindFontFile({.envVar = kVar, .use = "tests"}), std::filesystem::path());
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "No font found for tests: set SLIDEPUZZLE_TEST_FONT to a TrueType font file"));
}

TEST(FontFiles, FindsTheInstalledFonts) {
    // Needs these fonts installed on the machine. Only the file names are compared, so the
    // directories may differ.
    const FontFiles files = FontFiles::Locate();
    EXPECT_EQ(files.regular.filename(), "DejaVuSans.ttf");
    EXPECT_EQ(files.bold.filename(), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(files.cjk.filename(), "wqy-microhei.ttc");
}

} // namespace
} // namespace engine
