#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/text.h"
#include "engine/ui/text_caret.h"
#include "render_fixture.h"

#include <algorithm>
#include <limits>

namespace engine::test {
namespace {

// What was drawn over the black background inside a screen rectangle (y up).
struct Ink {
    int pixels = 0;
    // The bounds start inverted so that the first pixel found sets both ends. They mean something
    // only when pixels is above zero.
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
    Rgba brightest{};
    float MeanX() const { return pixels == 0 ? 0 : sumX / static_cast<float>(pixels); }
    // Both bounds are rows that hold ink, hence the 1: ink on rows 10 to 12 is 3 high.
    float Height() const { return pixels == 0 ? 0 : maxY - minY + 1; }
    float sumX = 0;
};

Ink InkIn(const PixelImage& frame, Rect area, std::optional<Rgba> only = std::nullopt) {
    Ink ink;
    int brightness = -1;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
            const Rgba p = frame.At(x, frame.height - 1 - y);
            const bool drawn = only ? ColourWithin(p, *only, 2) : (p.r + p.g + p.b) > 60;
            if (!drawn) {
                continue;
            }
            ++ink.pixels;
            ink.sumX += static_cast<float>(x);
            ink.minX = std::min(ink.minX, static_cast<float>(x));
            ink.maxX = std::max(ink.maxX, static_cast<float>(x));
            ink.minY = std::min(ink.minY, static_cast<float>(y));
            ink.maxY = std::max(ink.maxY, static_cast<float>(y));
            if (p.r + p.g + p.b > brightness) {
                brightness = p.r + p.g + p.b;
                ink.brightest = p;
            }
        }
    }
    return ink;
}

constexpr Rect kWholeScreen{0, 0, 720, 1280};

class LabelDrawing : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseScreen(720, 1280);
        canvas = &MakeCanvas();
    }

    template <class T = Text> T& MakeText(const std::string& content, Rect area, int fontSize = 48) {
        // Zero anchors and pivot make the area's x and y the label's lower left corner on the
        // screen, so the same Rect can be handed to InkIn.
        RectTransform& rect = MakeRect(canvas->transform(), content, {0, 0}, {0, 0},
                                       {area.width, area.height}, {area.x, area.y}, {0, 0});
        T& text = rect.gameObject().AddComponent<T>();
        text.text = content;
        text.fontSize = fontSize;
        text.color = {1, 1, 1, 1};
        return text;
    }

    Canvas* canvas = nullptr;
};

TEST_F(LabelDrawing, EnglishAndChineseTextDrawInsideTheirRectangle) {
    const Rect area{60, 600, 600, 100};
    for (const char* content : {"Slide Puzzle", "数字华容道"}) {
        Text& text = MakeText(content, area);
        text.alignment = TextAnchor::MiddleCenter;
        const PixelImage frame = Frame();
        const Ink inside = InkIn(frame, area);
        EXPECT_GT(inside.pixels, 500) << content;
        // Equal counts mean that no ink fell outside the label's rectangle.
        EXPECT_EQ(InkIn(frame, kWholeScreen).pixels, inside.pixels) << content;
        // The old label has to be gone before the next string is drawn, or its ink would be
        // counted too.
        Destroy(text.gameObject());
        Frames();
    }
}

TEST_F(LabelDrawing, TakesItsColourAndAlpha) {
    Text& text = MakeText("Colour", {60, 600, 600, 100});
    text.color = {1, 0, 0, 1};
    const Rgba brightest = InkIn(Frame(), kWholeScreen).brightest;
    EXPECT_GT(brightest.r, 200);
    EXPECT_LT(brightest.g, 40);
    text.color.a = 0;
    EXPECT_EQ(InkIn(Frame(), kWholeScreen).pixels, 0);
}

TEST_F(LabelDrawing, AlignmentPlacesTheTextInTheRectangle) {
    Text& text = MakeText("Hi", {0, 0, 720, 1280});
    struct Case {
        TextAnchor anchor;
        bool left;
        bool top;
    };
    for (const Case c : {Case{TextAnchor::UpperLeft, true, true}, Case{TextAnchor::LowerRight, false, false},
                         Case{TextAnchor::MiddleLeft, true, false}}) {
        text.alignment = c.anchor;
        const Ink ink = InkIn(Frame(), kWholeScreen);
        ASSERT_GT(ink.pixels, 0);
        EXPECT_EQ(ink.MeanX() < 360, c.left) << static_cast<int>(c.anchor);
        // minY is the lowest inked row, so the whole text must lie in the top 100 rows of 1280 to
        // count as top. MiddleLeft is therefore expected to give false.
        EXPECT_EQ(ink.minY > 1180, c.top) << static_cast<int>(c.anchor);
    }
}

TEST_F(LabelDrawing, ACaretStandsJustAfterTheTextsEndAsTallAsItsFont) {
    const Rect area{100, 600, 500, 80};
    Text& text = MakeText("31D4", area);
    text.alignment = TextAnchor::MiddleLeft;
    RectTransform& bar = MakeRect(canvas->transform(), "Caret", {0, 0}, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    TextCaret& caret = bar.gameObject().AddComponent<TextCaret>();
    caret.target = &text;
    caret.color = {1, 0, 0, 1};
    const Rgba red{255, 0, 0, 255};
    for (const char* shown : {"31D4", "31D4S8", ""}) {
        text.text = shown;
        const PixelImage frame = Frame();
        const Ink glyphs = InkIn(frame, area, Rgba{255, 255, 255, 255});
        const Ink drawn = InkIn(frame, kWholeScreen, red);
        ASSERT_GT(drawn.pixels, 0) << shown;
        const float textEnd = glyphs.pixels > 0 ? glyphs.maxX : area.x;
        EXPECT_GT(drawn.minX, textEnd) << shown;
        EXPECT_LT(drawn.minX, textEnd + 8) << shown;
        EXPECT_NEAR(drawn.Height(), 48 * 1.15f, 2) << shown;
        EXPECT_NEAR((drawn.minY + drawn.maxY) / 2, area.y + area.height / 2, 2) << shown;
    }
    EXPECT_FALSE(caret.raycastTarget);
}

TEST_F(LabelDrawing, TruncateCutsAtTheRectangleAndOverflowLetsTextRunOn) {
    const Rect area{100, 600, 200, 60};
    Text& text = MakeText("one two three four five six seven", area, 40);
    const Rect below{0, 0, 720, 600};
    EXPECT_EQ(InkIn(Frame(), below).pixels, 0);
    text.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_GT(InkIn(Frame(), below).pixels, 0);

    // Vertical overflow stays on, so text that still wrapped would show up far below the
    // rectangle. On one line it passes the right edge at 300 and stays above y = 560.
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    const Ink oneLine = InkIn(Frame(), kWholeScreen);
    EXPECT_GT(oneLine.maxX, area.XMax());
    EXPECT_GE(oneLine.minY, 600 - 40);
}

TEST_F(LabelDrawing, FontSizeIsInCanvasUnitsAndBoldIsHeavier) {
    Text& text = MakeText("Scale", {0, 100, 360, 200}, 40);
    const Ink regular = InkIn(Frame(), kWholeScreen);
    text.fontStyle = FontStyle::Bold;
    EXPECT_GT(InkIn(Frame(), kWholeScreen).pixels, regular.pixels);
    // Back to the regular face, so that the height ratio below measures scale alone.
    text.fontStyle = FontStyle::Normal;
    // At factor 2 the 360 wide rectangle at y 100 to 300 covers 720 pixels at y 200 to 600, which
    // still fits the screen.
    canvas->gameObject().AddComponent<CanvasScaler>().scaleFactor = 2;
    const Ink doubled = InkIn(Frame(), kWholeScreen);
    EXPECT_NEAR(doubled.Height() / regular.Height(), 2.0f, 0.15f);
}

TEST_F(LabelDrawing, LineSpacingSpreadsWrappedLines) {
    // A width of 120 is too narrow for both words at size 40, which gives the two lines whose
    // distance is measured.
    Text& text = MakeText("one two", {100, 300, 120, 600}, 40);
    const float single = InkIn(Frame(), kWholeScreen).Height();
    text.lineSpacing = 2;
    const float doubled = InkIn(Frame(), kWholeScreen).Height();
    // The second line moves down by one more line height, about the font size.
    EXPECT_GT(doubled - single, 30);
    EXPECT_LT(doubled - single, 60);
}

// Ten 20 × 30 cells side by side, each of a colour of its own.
Rgba CellColour(int cell) {
    // Red rises and blue falls by 25 per cell, far more than the tolerance of 2 in InkIn, so
    // neighbours cannot be confused. Cell 9 gives 225 and 30, still within a byte.
    return {static_cast<std::uint8_t>(cell * 25), 200, static_cast<std::uint8_t>(255 - cell * 25), 255};
}

std::shared_ptr<Sprite> DigitSheet() {
    PixelImage image(200, 30);
    SpriteSheetData sheet;
    for (int cell = 0; cell < 10; ++cell) {
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 20; ++x) {
                image.Set(cell * 20 + x, y, CellColour(cell));
            }
        }
        // The cell rectangle repeats the pixel block painted above: cell 3 starts at x = 60.
        sheet.cells.push_back({cell * 20, 0, 20, 30});
    }
    return std::make_shared<Sprite>("digits", EncodePng(image), ImageSize{200, 30}, std::move(sheet));
}

TEST_F(LabelDrawing, SpriteTagsDrawTheirCellsInOrder) {
    auto& label = MakeText<RichTextLabel>("<sprite=1><sprite=2>", {200, 500, 300, 200}, 60);
    label.alignment = TextAnchor::MiddleCenter;
    label.spriteAsset = DigitSheet();
    const PixelImage frame = Frame();
    const Ink one = InkIn(frame, kWholeScreen, CellColour(1));
    const Ink two = InkIn(frame, kWholeScreen, CellColour(2));
    EXPECT_GT(one.pixels, 400);
    EXPECT_GT(two.pixels, 400);
    // Columns are whole numbers, so this allows the two sprites to share at most one edge column.
    EXPECT_LT(one.maxX, two.minX + 1);
    EXPECT_EQ(InkIn(frame, kWholeScreen, CellColour(0)).pixels, 0);
    EXPECT_EQ(InkIn(frame, kWholeScreen, CellColour(3)).pixels, 0);
    // Inside the label's rectangle, near its middle.
    EXPECT_GT(one.minX, 200);
    EXPECT_LT(two.maxX, 500);

    // Sprites keep their own colours and take only the label's alpha.
    label.color = {0, 0, 0, 0.5f};
    const Rgba cell = CellColour(1);
    // Cell 1 is (25, 200, 230), so half of it over black is (12, 100, 115). A tint by the label's
    // black would leave no such pixels.
    const Rgba halfOverBlack{static_cast<std::uint8_t>(cell.r / 2), static_cast<std::uint8_t>(cell.g / 2),
                             static_cast<std::uint8_t>(cell.b / 2), 255};
    EXPECT_GT(InkIn(Frame(), kWholeScreen, halfOverBlack).pixels, 400);
}

TEST_F(LabelDrawing, SpriteTagsWithoutASheetShowAsText) {
    auto& label = MakeText<RichTextLabel>("<sprite=1>", {0, 500, 720, 200}, 40);
    const PixelImage frame = Frame();
    EXPECT_GT(InkIn(frame, kWholeScreen).pixels, 200);
    // White text over black has equal channels even at soft edges, so it cannot pass for the
    // cell's colour.
    EXPECT_EQ(InkIn(frame, kWholeScreen, CellColour(1)).pixels, 0);
    // The sheet has cells 0 to 9, so index 12 has nothing to draw and the tag must appear as
    // letters.
    label.text = "<sprite=12>";
    label.spriteAsset = DigitSheet();
    EXPECT_GT(InkIn(Frame(), kWholeScreen).pixels, 200);
}

} // namespace
} // namespace engine::test
