#include "game/screens/i18n_manager.h"

#include "engine/core/log.h"
#include "platform/localization/localization.h"
#include "platform/localization/localized_text.h"
#include "support/world_fixture.h"

#include <gmock/gmock.h>

namespace Game {
namespace {

using platform::localization::Localization;
using platform::localization::LocalizedText;

TEST(InterfaceLanguage, ChineseOnlyOnSimplifiedChineseSystems) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"zh_CN.UTF-8", "Chinese"}, {"zh_SG", "Chinese"}, {"zh_Hans", "Chinese"},
        {"zh_TW.UTF-8", "English"}, {"zh_HK", "English"}, {"zh_Hant", "English"},
        {"en_US.UTF-8", "English"}, {"fr_FR", "English"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InterfaceLanguageFor(engine::LanguageFromLocale(c.locale)), c.language) << c.locale;
    }
}

// The game's own string tables, a few localized labels and the system language set per test.
class I18nTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Application::SetResourcesPath(std::string(SLIDEPUZZLE_SOURCE_DIR) + "/content/resources");
        Localization::Reset();
        scenes["Other"] = engine::Json::parse(R"({"objects": []})");
    }
    void TearDown() override {
        WorldTest::TearDown();
        Localization::Reset();
    }
    static LocalizedText& Label(const std::string& key) {
        LocalizedText& label = engine::GameObject::Create("label").AddComponent<LocalizedText>();
        label.SetKey(key);
        return label;
    }
};

TEST_F(I18nTest, StartUpSwitchesTheTextsToTheSystemsInterfaceLanguage) {
    LocalizedText& play = Label("cover.play");
    engine::Application::SetSystemLanguage(engine::SystemLanguage::ChineseSimplified);
    SwitchToSystemLanguage();
    EXPECT_EQ(play.text(), "开始游戏");
    EXPECT_EQ(engine::Application::title(), "数字华容道") << "and the window's title";
    engine::Application::SetSystemLanguage(engine::SystemLanguage::ChineseTraditional);
    SwitchToSystemLanguage();
    EXPECT_EQ(play.text(), "Play");
    EXPECT_EQ(engine::Application::title(), "Slide Puzzle");
}

TEST_F(I18nTest, ManagerFromASceneIsTheInstanceAndSwitchesItsLocalization) {
    // Asking for the instance does not create one, unlike GameManager::GetInstance.
    EXPECT_EQ(I18nManager::GetInstance(), nullptr);
    // The field refers to component id 2, which belongs to an object listed later, so the
    // reference has to resolve across the whole scene.
    scenes["Start"] = engine::Json::parse(R"({"objects": [
      {"name": "i18n", "components": [{"type": "Game.I18nManager", "fields": {"localization": {"ref": 2}}}]},
      {"name": "localization", "components": [{"type": "Platform.LanguageSelector", "id": 2}]}]})");
    ASSERT_TRUE(engine::World::Get().LoadSceneNow("Start"));
    I18nManager* manager = I18nManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().Name(), "i18n");

    LocalizedText& next = Label("win.next");
    manager->SetLanguage("Chinese");
    EXPECT_EQ(next.text(), "再来一局");

    engine::World::Get().LoadScene("Other");
    // LoadScene is given a frame to take effect, whereas LoadSceneNow above had its objects ready
    // on return.
    Frames(1);
    EXPECT_EQ(I18nManager::GetInstance(), manager) << "its object survives the scene load";
}

TEST_F(I18nTest, TheLastCreatedIsTheInstanceUntilItIsDestroyed) {
    engine::GameObject::Create("first").AddComponent<I18nManager>();
    I18nManager& second = engine::GameObject::Create("second").AddComponent<I18nManager>();
    EXPECT_EQ(I18nManager::GetInstance(), &second);
    engine::Destroy(second.gameObject());
    // No frame runs after Destroy, so the instance must be cleared at once, even though "first" is
    // still in the world.
    EXPECT_EQ(I18nManager::GetInstance(), nullptr) << "it does not fall back to an older one";
}

TEST_F(I18nTest, WithoutALocalizationComponentSetLanguageOnlyWarns) {
    LocalizedText& play = Label("cover.play");
    I18nManager& manager = engine::GameObject::Create("i18n").AddComponent<I18nManager>();
    engine::LogCapture capture;
    manager.SetLanguage("Chinese");
    EXPECT_EQ(play.text(), "Play");
    EXPECT_THAT(
        capture.Texts(engine::LogLevel::Warning),
        ::testing::ElementsAre("I18nManager on i18n: no localization component to switch to Chinese"));
}

} // namespace
} // namespace Game
