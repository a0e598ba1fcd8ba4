#include "engine/core/utf8.h"
#include "engine/render/text_breaks.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_rich.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// As a line width this can never be exceeded, so only newlines in the text break lines.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Every character is 10 wide, CJK ones 20 and drawn by the fallback; sprites are 15; lines 30.
class FixedMetrics : public TextMetrics {
public:
    // The slot follows the same predicate that marks a character as breakable anywhere, so in
    // these tests such characters are exactly the ones 20 wide.
    FontSlot FontFor(char32_t c) const override {
        return IsBreakAnywhere(c) ? FontSlot::Cjk : FontSlot::Regular;
    }
    // Counts decoded characters, not bytes: "你好" is six bytes but two characters, so it measures
    // 40 in the Cjk slot.
    float TextWidth(FontSlot font, std::string_view utf8) const override {
        return static_cast<float>(DecodeUtf8(utf8).size()) * (font == FontSlot::Cjk ? 20.0f : 10.0f);
    }
    float SpriteWidth(int) const override { return 15; }
    float LineHeight() const override { return 30; }
};

// Lines as text, sprites written [N].
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const LayoutLine& line : layout.lines) {
        std::string text;
        for (const LayoutRun& run : line.runs) {
            text += run.kind == RichSegment::Kind::Sprite ? "[" + std::to_string(run.sprite) + "]" : run.text;
        }
        lines.push_back(text);
    }
    return lines;
}

struct BreakCase {
    const char* name;
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

// With a spriteCount of 3 the valid indices are 0 to 2, which is why <sprite=3> stays text in the
// table.
TEST_P(LineBreaking, BreaksWhereExpected) {
    const BreakCase& c = GetParam();
    const TextLayout layout =
        LayOutText(c.text, {.maxWidth = c.maxWidth, .richText = true, .spriteCount = 3}, FixedMetrics());
    EXPECT_EQ(LineTexts(layout), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    TextLayout, LineBreaking,
    ::testing::Values(BreakCase{"WrapsAtSpaces", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
                      BreakCase{"ExactFitStaysOnOneLine", "aaa bbb", 70, {"aaa bbb"}},
                      BreakCase{"DropsSpacesAtTheWrap", "aaa    bbb", 50, {"aaa", "bbb"}},
                      BreakCase{"KeepsIndentOfAParagraph", "  aa", 100, {"  aa"}},
                      BreakCase{"OverflowNeverWraps", "aaa bbb ccc ddd", kInf, {"aaa bbb ccc ddd"}},
                      BreakCase{"NewlinesAlwaysBreak", "a\n\nb\n", kInf, {"a", "", "b", ""}},
                      BreakCase{"CjkBreaksBetweenAnyCharacters", "你好世界", 45, {"你好", "世界"}},
                      BreakCase{"CjkBreaksAfterLatin", "ab你好", 50, {"ab你", "好"}},
                      BreakCase{"SplitsAWordWiderThanTheLine", "abcdefghij", 35, {"abc", "def", "ghi", "j"}},
                      BreakCase{"KeepsAtLeastOneCharacterPerLine", "abc", 5, {"a", "b", "c"}},
                      BreakCase{"SpritesStickToTheirWord", "xx <sprite=1><sprite=2>", 40, {"xx", "[1][2]"}},
                      BreakCase{"UnknownTagsAreText", "<sprite=3><b>", kInf, {"<sprite=3><b>"}},
                      BreakCase{"EmptyTextHasNoLines", "", kInf, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A run ends where the font slot changes, and each x is the sum of the widths before it: 0, then
// 20, then 20 + 40 = 60.
TEST(TextLayout, RunsChangeWithTheFontAndKnowTheirPlace) {
    const TextLayout layout = LayOutText("ab你好cd", {}, FixedMetrics());
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].runs, (std::vector<LayoutRun>{
                                        {.font = FontSlot::Regular, .text = "ab", .x = 0, .width = 20},
                                        {.font = FontSlot::Cjk, .text = "你好", .x = 20, .width = 40},
                                        {.font = FontSlot::Regular, .text = "cd", .x = 60, .width = 20},
                                    }));
    EXPECT_EQ(layout.width, 80);
}

TEST(TextLayout, SizeCountsTheWidestLineAndTheLineSpacing) {
    const TextLayout layout = LayOutText("abc\na\nabcd  ", {.lineSpacing = 1.5f}, FixedMetrics());
    // Trailing spaces do not count, so right and centred lines line up with their ink.
    EXPECT_EQ(layout.width, 40);
    // The line height of 30 times the spacing of 1.5. The first line counts with its plain height
    // and each further line adds one advance, so three lines make 30 + 90 = 120.
    EXPECT_EQ(layout.lineAdvance, 45);
    EXPECT_EQ(layout.height, 30 + 2 * 45);
    // No text means no lines, so the height is 0 and not that of one blank line.
    EXPECT_EQ(LayOutText("", {}, FixedMetrics()).height, 0);
}

TEST(TextLayout, SpritesAreOnlyReadInRichText) {
    // The index is valid here, but richText is left unset, so the tag remains ordinary characters.
    const TextLayout plain = LayOutText("<sprite=1>", {.spriteCount = 3}, FixedMetrics());
    EXPECT_EQ(LineTexts(plain), std::vector<std::string>{"<sprite=1>"});
    const TextLayout rich = LayOutText("7<sprite=1>", {.richText = true, .spriteCount = 3}, FixedMetrics());
    ASSERT_EQ(rich.lines.size(), 1u);
    // The "7" before the sprite is 10 wide, which puts the sprite at x 10.
    EXPECT_EQ(rich.lines[0].runs.back(),
              (LayoutRun{.kind = RichSegment::Kind::Sprite, .sprite = 1, .x = 10, .width = 15}));
}

struct ParseCase {
    const char* text;
    int spriteCount;
    std::vector<RichSegment> segments;
};

RichSegment Text(const char* text) {
    return {.text = text};
}
RichSegment Sprite(int index) {
    return {.kind = RichSegment::Kind::Sprite, .sprite = index};
}

// An index must be below the sprite count, so 10 of 10 stays text. Rejected tags in a row merge
// into one text segment instead of one each, and the match is case-sensitive.
TEST(RichText, ParsesSpriteTagsAndLeavesEverythingElseAsText) {
    const std::vector<ParseCase> cases{
        {"<sprite=1><sprite=2>", 10, {Sprite(1), Sprite(2)}},
        {"a<sprite=0>b", 10, {Text("a"), Sprite(0), Text("b")}},
        {"<sprite=10>", 10, {Text("<sprite=10>")}},
        {"<sprite=-1><sprite=><sprite=1x><sprite=1", 10, {Text("<sprite=-1><sprite=><sprite=1x><sprite=1")}},
        {"<<sprite=3>>", 10, {Text("<"), Sprite(3), Text(">")}},
        {"<Sprite=1> <b>", 10, {Text("<Sprite=1> <b>")}},
        {"<sprite=0>", 0, {Text("<sprite=0>")}},
        {"", 10, {}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, c.spriteCount), c.segments) << c.text;
    }
}

} // namespace
} // namespace engine
