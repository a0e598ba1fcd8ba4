#include "platform/localization/language_selector.h"
#include "platform/localization/localization.h"
#include "platform/localization/localized_text.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "support/world_fixture.h"

#include <gmock/gmock.h>

namespace platform::localization {
namespace {

using ::testing::ElementsAre;

class LocalizedTextTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Localization::UseTables({
            {.language = "English", .code = "en", .texts = {{"play", "Play"}, {"quit", "Quit"}}},
            {.language = "Chinese", .code = "zh-CN", .texts = {{"play", "开始"}}},
        });
    }
    void TearDown() override {
        Localization::Reset();
        WorldTest::TearDown();
    }

    // Sets the parent before adding the component, so the component starts in its final place in
    // the hierarchy. The key comes last, and callers read text() straight after, so SetKey has to
    // do the lookup itself.
    static LocalizedText& MakeText(const std::string& key, engine::Transform* parent = nullptr) {
        engine::GameObject& object = engine::GameObject::Create("label");
        if (parent != nullptr) {
            object.transform().SetParent(parent);
        }
        LocalizedText& text = object.AddComponent<LocalizedText>();
        text.SetKey(key);
        return text;
    }
};

TEST_F(LocalizedTextTest, SwitchUpdatesLiveTextsAndLaterOnesStartInTheNewLanguage) {
    LocalizedText& root = MakeText("play");
    LocalizedText& child = MakeText("play", &root.transform());
    EXPECT_EQ(root.text(), "Play");

    // Switches by language name here and by code further down; both have to reach the root label
    // and the nested one.
    EXPECT_TRUE(Localization::SetCurrentLanguageAll("Chinese"));
    EXPECT_EQ(root.text(), "开始");
    EXPECT_EQ(child.text(), "开始");
    // This label is created after the switch and hears of no later one, so it must pick up the
    // current language by itself.
    EXPECT_EQ(MakeText("play").text(), "开始");

    EXPECT_TRUE(Localization::SetCurrentLanguageAll("en"));
    EXPECT_EQ(root.text(), "Play");
}

TEST_F(LocalizedTextTest, TextsThatAreOffCatchUpWhenTurnedOn) {
    LocalizedText& hidden = MakeText("play");
    LocalizedText& disabled = MakeText("play");
    // Covers both ways of being off: an inactive object and a disabled component on an active
    // object.
    hidden.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    Localization::SetCurrentLanguageAll("Chinese");
    // The switch passes the inactive label by, and the new text arrives only once the object is
    // active again.
    EXPECT_EQ(hidden.text(), "Play");
    hidden.gameObject().SetActive(true);
    disabled.SetEnabled(true);
    EXPECT_EQ(hidden.text(), "开始");
    EXPECT_EQ(disabled.text(), "开始");
}

TEST_F(LocalizedTextTest, MissingKeyShowsEnglishThenTheKeyAndWarnsOnlyOnce) {
    Localization::SetCurrentLanguageAll("Chinese");
    engine::LogCapture capture;
    LocalizedText& quit = MakeText("quit");
    LocalizedText& unknown = MakeText("nowhere");
    // A third label with a key already reported, and then a repeated switch, ask for the same
    // texts again; the list below must still hold one warning per key.
    MakeText("quit");
    Localization::SetCurrentLanguageAll("Chinese");
    EXPECT_EQ(quit.text(), "Quit");
    EXPECT_EQ(unknown.text(), "nowhere");
    EXPECT_THAT(capture.Texts(engine::LogLevel::Warning),
                ElementsAre("Localization: no Chinese text for \"quit\"; showing the English text",
                            "Localization: no Chinese text for \"nowhere\"; showing the key"));
}

TEST_F(LocalizedTextTest, UnknownLanguageChangesNoText) {
    LocalizedText& text = MakeText("play");
    Localization::SetCurrentLanguageAll("Chinese");
    // Capturing starts after the accepted switch, so the single warning counted below belongs to
    // the refused one.
    engine::LogCapture capture;
    // The name begins with a known language name, yet only a whole match counts.
    EXPECT_FALSE(Localization::SetCurrentLanguageAll("Chinese (Traditional)"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
    EXPECT_EQ(text.text(), "开始");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(LocalizedTextTest, SceneDataSetsTheKeyAndASelectorSwitchesTheLabels) {
    // The fixture's scene source looks this entry up by name when LoadSceneNow asks for "Menu".
    // The third object has a LocalizedText without a key, so its authored text has to survive both
    // the load and the switch.
    scenes["Menu"] = engine::Json::parse(R"({"objects": [
      {"name": "language", "components": [{"type": "Platform.LanguageSelector"}]},
      {"name": "title", "rect": true, "components": [
        {"type": "engine.Text", "fields": {"text": "placeholder"}},
        {"type": "Platform.LocalizedText", "fields": {"key": "play"}}]},
      {"name": "untranslated", "rect": true, "components": [
        {"type": "engine.Text", "fields": {"text": "as authored"}}, {"type": "Platform.LocalizedText"}]}]})");
    // Stops the test on failure, because the lookups below dereference what they find without a
    // check.
    ASSERT_TRUE(engine::World::Get().LoadSceneNow("Menu"));
    engine::Text& title = *engine::GameObject::Find("title")->GetComponent<engine::Text>();
    EXPECT_EQ(title.text, "Play");
    engine::GameObject::Find("language")->GetComponent<LanguageSelector>()->SetCurrentLanguage("zh-CN");
    EXPECT_EQ(title.text, "开始");
    EXPECT_EQ(engine::GameObject::Find("untranslated")->GetComponent<engine::Text>()->text, "as authored")
        << "a label without a key keeps its own text";
}

TEST_F(LocalizedTextTest, ReadsTheShippedTablesFromTheResourceStore) {
    // Drops the in-memory tables of SetUp, so the texts have to come from files. The path must be
    // set before the first label asks for its text.
    Localization::Reset();
    engine::Application::SetResourcesPath(std::string(SLIDEPUZZLE_SOURCE_DIR) + "/content/resources");
    engine::LogCapture capture;
    LocalizedText& next = MakeText("win.next");
    EXPECT_EQ(next.text(), "Next");
    Localization::SetCurrentLanguageAll("Chinese");
    EXPECT_EQ(next.text(), "再来一局");
    // Looks at lines of every level, so a warning about a missing key would fail the test as well.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LocalizedTextTest, WithoutTablesInTheResourceStoreKeysShowThemselves) {
    Localization::Reset();
    engine::Application::SetResourcesPath(std::string(SLIDEPUZZLE_BINARY_DIR) + "/no-such-resources");
    engine::LogCapture capture;
    EXPECT_EQ(MakeText("win.next").text(), "win.next");
    // One error names the folder that could not be listed and a second says that no table was
    // found. Only the beginnings are compared, since the rest depends on the build directory.
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                ElementsAre(::testing::StartsWith("Localization: cannot list "),
                            ::testing::StartsWith("Localization: no string tables in ")));
}

} // namespace
} // namespace platform::localization
