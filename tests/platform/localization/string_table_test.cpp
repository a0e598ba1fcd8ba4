#include "platform/localization/string_table.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace platform::localization {
namespace {

namespace fs = std::filesystem;

TEST(StringTable, ReadsLanguageCodeAndTexts) {
    const engine::Result<StringTable> table =
        ParseStringTable(R"({"language": "Chinese", "code": "zh-CN", "texts": {"win.next": "再来一局"}})");
    ASSERT_TRUE(table) << table.Error();
    EXPECT_EQ(table->language, "Chinese");
    EXPECT_EQ(table->code, "zh-CN");
    EXPECT_EQ(table->texts.at("win.next"), "再来一局");
    EXPECT_TRUE(table->Names("Chinese"));
    EXPECT_TRUE(table->Names("zh-CN"));
    EXPECT_FALSE(table->Names("zh"));
}

TEST(StringTable, RefusesTablesThatCannotServeALanguage) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {"{\"language\": ", "not a JSON object"},
        {R"({"code": "en", "texts": {}})", "\"language\" and \"code\" must be non-empty strings"},
        {R"({"language": "English", "code": "", "texts": {}})",
         "\"language\" and \"code\" must be non-empty strings"},
        {R"({"language": "English", "code": "en"})", "\"texts\" must be an object"},
        {R"({"language": "English", "code": "en", "texts": {"a": 1}})", "the text of \"a\" is not a string"},
    };
    for (const auto& c : cases) {
        const engine::Result<StringTable> table = ParseStringTable(c.json);
        EXPECT_FALSE(table) << c.json;
        EXPECT_EQ(table.Error(), c.error) << c.json;
    }
}

// Gives each test an empty folder of its own. The process id in the name keeps test processes that
// run at the same time apart, and removing the folder first clears what an interrupted run may
// have left.
class StringTableFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("slidepuzzle-tables-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // loader reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

    fs::path folder_;
};

TEST_F(StringTableFolder, SkipsBrokenFilesAndSecondTablesOfALanguageWithAnError) {
    Write("a.json", R"({"language": "English", "code": "en", "texts": {"k": "first"}})");
    Write("b.json", "");
    // Its language name differs from that of a.json but the code is the same, and that alone makes
    // it a second table.
    Write("c.json", R"({"language": "British", "code": "en", "texts": {"k": "second"}})");
    Write("d.json", R"({"language": "Chinese", "code": "zh-CN", "texts": {}})");
    // Produces neither a table nor an error below, so it is passed over and not parsed.
    Write("notes.txt", "not a table");
    engine::LogCapture capture;
    const std::vector<StringTable> tables = LoadStringTables(folder_);
    ASSERT_EQ(tables.size(), 2u);
    // Directory iteration has no specified order, so these indexes and the order of the errors
    // hold only if the loader orders the files itself.
    EXPECT_EQ(tables[0].texts.at("k"), "first");
    EXPECT_EQ(tables[1].language, "Chinese");
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                ::testing::ElementsAre(
                    "Localization: " + (folder_ / "b.json").string() + ": not a JSON object",
                    "Localization: " + (folder_ / "c.json").string() + ": a second table for British"));
}

TEST_F(StringTableFolder, MissingFolderIsAnErrorAndNoTables) {
    engine::LogCapture capture;
    EXPECT_TRUE(LoadStringTables(folder_ / "absent").empty());
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                ::testing::ElementsAre(::testing::StartsWith("Localization: cannot list ")));
}

// The game's own tables: both languages, and every key translated in both.
TEST(ShippedStringTables, EnglishAndChineseHaveTheSameKeys) {
    engine::LogCapture capture;
    const std::vector<StringTable> tables =
        LoadStringTables(fs::path(SLIDEPUZZLE_SOURCE_DIR) / "content/resources/localization");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].language, "English");
    EXPECT_EQ(tables[0].code, "en");
    EXPECT_EQ(tables[1].language, "Chinese");
    EXPECT_EQ(tables[1].code, "zh-CN");
    std::vector<std::string> englishKeys, chineseKeys;
    for (const auto& [key, text] : tables[0].texts) {
        englishKeys.push_back(key);
    }
    for (const auto& [key, text] : tables[1].texts) {
        chineseKeys.push_back(key);
        EXPECT_FALSE(text.empty()) << key;
    }
    // Vectors compare element by element, so this needs both tables to yield their keys in the
    // same order, besides having the same keys.
    EXPECT_EQ(englishKeys, chineseKeys);
    EXPECT_TRUE(capture.Lines().empty());
}

} // namespace
} // namespace platform::localization
