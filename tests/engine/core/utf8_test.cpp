#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, DecodesAndEncodesEveryLength) {
    const std::string text = "a\u00e9\u4f60\U0001F600";
    EXPECT_EQ(DecodeUtf8(text), (std::u32string{U'a', 0xE9, 0x4F60, 0x1F600}));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
    EXPECT_EQ(FindBadUtf8(text), std::nullopt);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    const std::u32string bad = DecodeUtf8("a\xff\xc3(\xe4\xbd\xc0\x80\xed\xa0\x80");
    EXPECT_EQ(bad.front(), U'a');
    EXPECT_EQ(bad[1], 0xFFFD);
    EXPECT_EQ(bad[2], 0xFFFD);
    EXPECT_EQ(bad[3], U'(');
    for (std::size_t i = 4; i < bad.size(); ++i) {
        EXPECT_EQ(bad[i], 0xFFFD) << i;
    }
}

TEST(Utf8, FindsTheFirstMalformedByte) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t offset;
    };
    const Case cases[] = {
        {"stray continuation byte", "ab\x80", 2},
        {"lead byte without its continuation", "ok \xc3\x28", 3},
        {"sequence cut off at the end", "\xe4\xbd\xa0\xe4\xbd", 3},
        {"overlong form", "x\xc0\x80", 1},
        {"surrogate", "\xed\xa0\x80", 0},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 0},
        {"byte that leads nothing", "\xf8", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindBadUtf8(c.text), c.offset) << c.what;
    }
}

} // namespace
} // namespace engine
