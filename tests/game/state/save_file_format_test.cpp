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
        data.rts[3 + i % 4] = i % 3 == 0 ? std::round(seconds(random) * 10.0f) / 10.0f : seconds(random);
        const std::optional<GameData> back = ParseGameData(SerializeGameData(data));
        ASSERT_TRUE(back);
        ASSERT_EQ(*back, data) << SerializeGameData(data);
    }
}

TEST(SaveFileFormat, NotANumberIsWrittenAsNoRecordSoTheFileStaysReadable) {
    engine::LogCapture capture;
    GameData data;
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
    for (const char* text : texts) {
        EXPECT_FALSE(ParseGameData(text)) << text;
    }
}

TEST(SaveFileFormat, ARankThatIsNoBoardSizeKeepsTheDefault) {
    for (const char* rank : {"9", "2", "-3", "4.5", "99999999999"}) {
        engine::LogCapture capture;
        const std::optional<GameData> data = ParseGameData(std::string(R"({"Rank":)") + rank + "}");
        ASSERT_TRUE(data) << rank;
        EXPECT_EQ(data->Rank, 3);
        EXPECT_EQ(capture.Texts(engine::LogLevel::Warning),
                  std::vector<std::string>{std::string("gd.json: Rank ") + rank +
                                           " is not a board size; keeping 3"});
    }
    EXPECT_EQ(ParseGameData(R"({"Rank":6.0})")->Rank, 6);
}

TEST(SaveFileFormat, ABestTimeNoGameCouldBeatIsIgnored) {
    for (const char* time : {"-5.0", "1e-45", "0.04", "-0.0"}) {
        engine::LogCapture capture;
        const std::optional<GameData> data =
            ParseGameData(std::string(R"({"rts":{"3":12.5,"4":)") + time + "}}");
        ASSERT_TRUE(data) << time;
        EXPECT_EQ(data->rts, (std::map<int, float>{{3, 12.5f}, {4, 0.0f}, {5, 0.0f}, {6, 0.0f}})) << time;
        if (std::string_view(time) != "-0.0") {
            EXPECT_EQ(capture.Texts(engine::LogLevel::Warning),
                      std::vector<std::string>{std::string("gd.json: the best time ") + time +
                                               " of rank 4 can never be beaten and is ignored"});
        }
    }
    EXPECT_EQ(ParseGameData(R"({"rts":{"4":0.05}})")->rts.at(4), 0.05f) << "shows as 0.1: a time";
}

} // namespace
} // namespace Game
