#include "game/state/json_scanner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

namespace Game {
namespace {

bool ScannerTakes(std::string_view text) {
    JsonScanner in(text);
    return in.SkipValue() && in.AtEnd();
}

// The scanner takes exactly the texts the JSON library takes, and skipping gives the value's text.
TEST(JsonScanner, TakesWhatTheJsonLibraryTakes) {
    const std::vector<std::string> texts = {
        "0",
        "-0",
        "12",
        "-12.5e+3",
        "1E9",
        "0.5",
        "1e400",
        "123456789012345678901234567890",
        "true",
        "false",
        "null",
        "\"\"",
        "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"",
        "\"\\u00e9\\u4e2d\"",
        "\"\\ud83d\\ude00\"",
        "\"é中\"",
        "[]",
        "{}",
        "[1,[2,[3,{}]],{\"a\":[]}]",
        " {\"a\" : 1 , \"b\":[ true ,false,null ] } ",
        "\xEF\xBB\xBF{}",
        "[" + std::string(5000, '[') + std::string(5000, ']') + "]",
        // refused
        "1e400",
        "-1e400",
        "1.7976931348623159e308",
        "1797693134862315807937289714053034150799341327e262",
        "[1e99999999999999999999999]",
        std::string(309, '9'),
        "",
        " ",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "+1",
        "0x10",
        "NaN",
        "Infinity",
        "tru",
        "nul",
        "True",
        "[1,]",
        "[,1]",
        "{\"a\":1,}",
        "{\"a\"}",
        "{\"a\":}",
        "{a:1}",
        "{'a':1}",
        "[1 2]",
        "{\"a\":1 \"b\":2}",
        "[",
        "]",
        "{",
        "}",
        "\"abc",
        "\"a\nb\"",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\u12G4\"",
        "\"\\ud83d\"",
        "\"\\ude00\"",
        "\"\\ud83d\\u0041\"",
        "\"\xff\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "1 2",
        "{} x",
        "[1]]",
        "\x01",
        "[" + std::string(5000, '[') + std::string(4999, ']') + "]",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(ScannerTakes(text), nlohmann::json::accept(text)) << text.substr(0, 60);
    }
}

// The largest double and the first number that rounds past it, in every spelling.
TEST(JsonScanner, RefusesNumbersThatRoundToInfinityAsTheLibraryDoes) {
    const std::string limit =
        "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179775872070"
        "96330"
        "2864166928879109465555478519404026306574886715058206819089020007083836762738548458177115317644757302"
        "70069"
        "855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792";
    std::string below = limit;
    below.back() = '1';
    for (const std::string& digits : {limit, below, limit + "0", below + "9"}) {
        for (const std::string& text :
             {digits, "-" + digits, digits.substr(0, 1) + "." + digits.substr(1) + "e308",
              "0.000" + digits + "e312", digits + ".000", digits + "0e-1"}) {
            EXPECT_EQ(ScannerTakes(text), nlohmann::json::accept(text)) << text;
        }
    }
}

TEST(JsonScanner, AgreesWithTheLibraryOnRandomTexts) {
    // Short texts of JSON's own characters: most are refused, and each refusal must agree too.
    const std::string alphabet = "{}[],:\"\\ 0123456789.-+eEtrufalsn\xc3\xa9u";
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    int taken = 0;
    for (int i = 0; i < 200'000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        const bool library = nlohmann::json::accept(text);
        ASSERT_EQ(ScannerTakes(text), library) << text;
        taken += library ? 1 : 0;
    }
    EXPECT_GT(taken, 1000);
}

// The library stops reading at a NUL byte and takes what came before; JSON has none anywhere.
TEST(JsonScanner, RefusesANulByteWhereverItIs) {
    for (const std::string& text :
         {std::string("1\0", 2), std::string("{}\0{", 4), std::string("\"a\0\"", 4)}) {
        EXPECT_FALSE(ScannerTakes(text)) << text.size();
    }
}

TEST(JsonScanner, WalksObjectsAndArraysAndKeepsSkippedValuesAsWritten) {
    JsonScanner in(R"( {"n": -42, "s":"a\u00e9\n", "b":true, "skip": {"x":[1, 2.5, "]"]} , "list":[1,2]} )");
    std::string key;
    std::int64_t n = 0;
    std::string s;
    bool b = false;
    std::string_view skipped;
    std::vector<std::int64_t> list;
    ASSERT_TRUE(in.BeginObject());
    while (in.NextMember(key)) {
        if (key == "n") {
            EXPECT_TRUE(in.ReadInteger(n));
        } else if (key == "s") {
            EXPECT_TRUE(in.ReadString(s));
        } else if (key == "b") {
            EXPECT_TRUE(in.ReadBool(b));
        } else if (key == "skip") {
            EXPECT_TRUE(in.SkipValue(&skipped));
        } else {
            ASSERT_TRUE(in.BeginArray());
            while (in.NextElement()) {
                std::int64_t value = 0;
                EXPECT_TRUE(in.ReadInteger(value));
                list.push_back(value);
            }
        }
    }
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(n, -42);
    EXPECT_EQ(s, "a\xc3\xa9\n");
    EXPECT_TRUE(b);
    EXPECT_EQ(skipped, R"({"x":[1, 2.5, "]"]})");
    EXPECT_EQ(list, (std::vector<std::int64_t>{1, 2}));
}

TEST(JsonScanner, ReadsOnlyWholeNumbersThatSixtyFourBitsHold) {
    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {{"9223372036854775807", true},
                          {"-9223372036854775808", true},
                          {"9223372036854775808", false},
                          {"1.0", false},
                          {"1e3", false},
                          {"\"1\"", false},
                          {"true", false}};
    for (const Case& c : cases) {
        JsonScanner in(c.text);
        std::int64_t value = 0;
        EXPECT_EQ(in.ReadInteger(value) && in.AtEnd(), c.read) << c.text;
    }
}

TEST(JsonScanner, FailsForGoodAfterTheFirstError) {
    JsonScanner in("[1,x,3]");
    std::int64_t value = 0;
    ASSERT_TRUE(in.BeginArray());
    ASSERT_TRUE(in.NextElement());
    ASSERT_TRUE(in.ReadInteger(value));
    ASSERT_TRUE(in.NextElement());
    EXPECT_FALSE(in.ReadInteger(value));
    EXPECT_TRUE(in.Failed());
    EXPECT_FALSE(in.NextElement());
    EXPECT_FALSE(in.SkipValue());
    EXPECT_FALSE(in.AtEnd());
}

} // namespace
} // namespace Game
