/*
 * Checks the lookup rules of Translator on its own, without a world or static state. A translator
 * built from a list of tables picks a starting language, Switch selects another by name or code,
 * and Translate falls back from the current language to English and then to the key itself. Each
 * test builds its own translator, so a warning already given in one test cannot silence the same
 * warning in another.
 */
#include "platform/localization/translator.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::localization {
namespace {

using ::testing::ElementsAre;

// English comes second, so a translator that starts in English did not simply take the first
// table. "quit" exists in English only.
std::vector<StringTable> TwoLanguages() {
    return {
        {.language = "Chinese", .code = "zh-CN", .texts = {{"play", "开始"}}},
        {.language = "English", .code = "en", .texts = {{"play", "Play"}, {"quit", "Quit"}}},
    };
}

TEST(Translator, StartsInEnglishAndSwitchesByNameOrCode) {
    Translator translator(TwoLanguages());
    EXPECT_EQ(translator.CurrentLanguage(), "English");
    EXPECT_EQ(translator.Translate("play"), "Play");
    EXPECT_TRUE(translator.Switch("Chinese"));
    EXPECT_EQ(translator.Translate("play"), "开始");
    EXPECT_TRUE(translator.Switch("en"));
    EXPECT_EQ(translator.CurrentLanguage(), "English");
    EXPECT_TRUE(translator.Switch("zh-CN"));
    EXPECT_EQ(translator.CurrentLanguage(), "Chinese");
}

TEST(Translator, UnknownLanguageKeepsTheCurrentOneWithAWarning) {
    Translator translator(TwoLanguages());
    translator.Switch("Chinese");
    // Capturing starts after the valid switch, and the refused one must log exactly one warning
    // that names the language kept.
    engine::LogCapture capture;
    EXPECT_FALSE(translator.Switch("Klingon"));
    EXPECT_EQ(translator.CurrentLanguage(), "Chinese");
    EXPECT_THAT(capture.Texts(engine::LogLevel::Warning),
                ElementsAre("Localization: no texts for the language \"Klingon\"; staying in Chinese"));
}

TEST(Translator, MissingKeyFallsBackToEnglishThenToTheKeyWarningOncePerLanguage) {
    Translator translator(TwoLanguages());
    translator.Switch("Chinese");
    engine::LogCapture capture;
    // Each key is asked for twice in a row to show that the second miss is silent.
    EXPECT_EQ(translator.Translate("quit"), "Quit");
    EXPECT_EQ(translator.Translate("quit"), "Quit");
    EXPECT_EQ(translator.Translate("nowhere"), "nowhere");
    EXPECT_EQ(translator.Translate("nowhere"), "nowhere");
    translator.Switch("English");
    // "nowhere" was reported for Chinese already but warns again here, because misses are
    // remembered per language. Six lookups therefore give three warnings.
    EXPECT_EQ(translator.Translate("nowhere"), "nowhere");
    EXPECT_EQ(translator.Translate("nowhere"), "nowhere");
    EXPECT_THAT(capture.Texts(engine::LogLevel::Warning),
                ElementsAre("Localization: no Chinese text for \"quit\"; showing the English text",
                            "Localization: no Chinese text for \"nowhere\"; showing the key",
                            "Localization: no English text for \"nowhere\"; showing the key"));
}

TEST(Translator, WithoutTablesEveryKeyShowsItself) {
    Translator translator;
    engine::LogCapture capture;
    // Without tables the current language is an empty string, which the warning about the failed
    // switch words as "none".
    EXPECT_EQ(translator.CurrentLanguage(), "");
    EXPECT_EQ(translator.Translate("play"), "play");
    EXPECT_FALSE(translator.Switch("English"));
    EXPECT_THAT(capture.Texts(engine::LogLevel::Warning),
                ElementsAre("Localization: no string tables for \"play\"; showing the key",
                            "Localization: no texts for the language \"English\"; staying in none"));
}

TEST(Translator, WithoutAnEnglishTableStartsInTheFirst) {
    // The table has no texts at all, yet it still counts as a language to start in.
    Translator translator(std::vector<StringTable>{{.language = "Chinese", .code = "zh-CN", .texts = {}}});
    EXPECT_EQ(translator.CurrentLanguage(), "Chinese");
}

} // namespace
} // namespace platform::localization
