#include "game/state/save_file.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace Game {
namespace {

constexpr const char* kFirstRunText =
    R"({"rts":{"3":0.0,"4":0.0,"5":0.0,"6":0.0},"Rank":3,"MusicEnable":true,"SoundEnable":true})";

TEST(SaveFileFormat, DefaultsAreWrittenCompactInTheFixedMemberOrder) {
    EXPECT_EQ(SerializeGameData(GameData{}), kFirstRunText);
}

TEST(SaveFileFormat, TimesAreTheShortestTextThatReadsBackWithOneDecimalAtLeast) {
    GameData data;
    // 1234.5678f is really about 1234.567749. Both 1234.5677 and 1234.5678 read back as that
    // float, and the first is nearer, hence the expected text.
    data.rts = {{3, 12.3f}, {4, 20.5f}, {5, 7.0f}, {6, 1234.5678f}, {7, 0.1f}};
    data.Rank = 5;
    data.MusicEnable = false;
    data.SoundEnable = true;
    EXPECT_EQ(
        SerializeGameData(data),
        R"({"rts":{"3":12.3,"4":20.5,"5":7.0,"6":1234.5677,"7":0.1},"Rank":5,"MusicEnable":false,"SoundEnable":true})");
}

TEST(SaveFileFormat, EveryTimeReadsBackAsTheSameFloat) {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> seconds(0.0f, 100000.0f);
    for (int i = 0; i < 2000; ++i) {
        GameData data;
        // Ranks 3 to 6 take turns. Every third time is rounded to tenths, like a stored record;
        // the others use the float's full precision.
        data.rts[3 + i % 4] = i % 3 == 0 ? std::round(seconds(random) * 10.0f) / 10.0f : seconds(random);
        const std::optional<GameData> back = ParseGameData(SerializeGameData(data));
        ASSERT_TRUE(back);
        ASSERT_EQ(*back, data) << SerializeGameData(data);
    }
}

TEST(SaveFileFormat, NotANumberIsWrittenAsNoRecordSoTheFileStaysReadable) {
    engine::LogCapture capture;
    GameData data;
    // JSON has no form for infinity, so writing it as such would make the file unreadable on the
    // next start.
    data.rts[4] = std::numeric_limits<float>::infinity();
    const std::string text = SerializeGameData(data);
    EXPECT_EQ(text, kFirstRunText);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "A best time that is not a number was saved as 0.0"));
}

TEST(SaveFileFormat, ReadingMergesOverTheDefaults) {
    const struct {
        const char* name;
        const char* text;
        GameData expected;
    } cases[] = {
        {"only Rank",
         R"({"Rank":5})",
         {.rts = GameData{}.rts, .Rank = 5, .MusicEnable = true, .SoundEnable = true}},
        {"rts with only rank 4",
         R"({"rts":{"4":20.5}})",
         {.rts = {{3, 0.0f}, {4, 20.5f}, {5, 0.0f}, {6, 0.0f}},
          .Rank = 3,
          .MusicEnable = true,
          .SoundEnable = true}},
        {"any order, unknown members, integer times",
         R"({"SoundEnable":false,"extra":[1,2],"rts":{"6":31,"3":9.5},"MusicEnable":false,"Rank":6})",
         {.rts = {{3, 9.5f}, {4, 0.0f}, {5, 0.0f}, {6, 31.0f}},
          .Rank = 6,
          .MusicEnable = false,
          .SoundEnable = false}},
        {"extra ranks are added",
         R"({"rts":{"7":3.5}})",
         {.rts = {{3, 0.0f}, {4, 0.0f}, {5, 0.0f}, {6, 0.0f}, {7, 3.5f}},
          .Rank = 3,
          .MusicEnable = true,
          .SoundEnable = true}},
        {"byte-order mark and spacing",
         "\xEF\xBB\xBF{ \"Rank\" : 4 }\n",
         {.rts = GameData{}.rts, .Rank = 4, .MusicEnable = true, .SoundEnable = true}},
        {"empty object", "{}", GameData{}},
    };
    // Times merge rank by rank: {"4":20.5} leaves ranks 3, 5 and 6 at 0.0 instead of replacing the
    // table.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseGameData(c.text), c.expected) << c.name;
    }
}

TEST(SaveFileFormat, TextsThatAreNotGameDataAreRejected) {
    const char* texts[] = {
        "",
        "not json",
        R"({"rts":{"3":0.0})",
        "[]",
        "null",
        R"({"Rank":"5"})",
        R"({"MusicEnable":1})",
        R"({"SoundEnable":null})",
        R"({"rts":[]})",
        R"({"rts":null})",
        R"({"rts":{"three":1.0}})",
        R"({"rts":{"3x":1.0}})",
        R"({"rts":{"3":"1.0"}})",
        R"({"rts":{"3":1e39}})",
    };
    // The keys "three" and "3x" are not whole integers, and 1e39 is a valid JSON number but beyond
    // the largest float, about 3.4e38.
    for (const char* text : texts) {
        EXPECT_FALSE(ParseGameData(text)) << text;
    }
}

// The cover and the board decide what a rank that is no board size means; the file keeps it, and
// every best time as it stands, however unbeatable.
TEST(SaveFileFormat, RanksAndBestTimesAreStoredAsReadAndWrittenBackAsTheyWere) {
    const struct {
        const char* text;
        int rank;
        std::map<int, float> rts;
    } cases[] = {
        {R"({"rts":{"3":0.01,"4":0.0,"5":0.0,"6":0.0},"Rank":7,"MusicEnable":true,"SoundEnable":true})",
         7,
         {{3, 0.01f}, {4, 0.0f}, {5, 0.0f}, {6, 0.0f}}},
        {R"({"rts":{"3":-5.0,"4":1e-45,"5":0.04,"6":-0.0},"Rank":2,"MusicEnable":true,"SoundEnable":true})",
         2,
         {{3, -5.0f}, {4, 1e-45f}, {5, 0.04f}, {6, -0.0f}}},
        {R"({"rts":{"3":0.0,"4":0.0,"5":0.0,"6":0.0},"Rank":-2147483648,"MusicEnable":true,"SoundEnable":true})",
         std::numeric_limits<int>::min(), GameData{}.rts},
    };
    for (const auto& c : cases) {
        engine::LogCapture capture;
        const std::optional<GameData> data = ParseGameData(c.text);
        ASSERT_TRUE(data) << c.text;
        EXPECT_EQ(data->Rank, c.rank);
        EXPECT_EQ(data->rts, c.rts);
        EXPECT_TRUE(capture.Texts(engine::LogLevel::Warning).empty()) << c.text;
        const std::string written = SerializeGameData(*data);
        EXPECT_EQ(ParseGameData(written), data) << written;
        if (c.rank != 2) { // 1e-45 is written in full, and -0.0 keeps its sign
            EXPECT_EQ(written, c.text);
        }
    }
    EXPECT_EQ(std::signbit(ParseGameData(cases[1].text)->rts.at(6)), true);
}

TEST(SaveFileFormat, ARankNoIntHoldsKeepsTheDefault) {
    for (const char* rank : {"4.5", "99999999999", "-1e+300"}) {
        engine::LogCapture capture;
        const std::optional<GameData> data = ParseGameData(std::string(R"({"Rank":)") + rank + "}");
        ASSERT_TRUE(data) << rank;
        EXPECT_EQ(data->Rank, 3);
        EXPECT_EQ(capture.Texts(engine::LogLevel::Warning),
                  std::vector<std::string>{std::string("gd.json: Rank ") + rank +
                                           " is not a whole number an int holds; keeping 3"});
    }
    EXPECT_EQ(ParseGameData(R"({"Rank":6.0})")->Rank, 6);
}

} // namespace
} // namespace Game
