// Platform facts: the language of a locale, the folders' defaults, and settings for tests.

#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::Application;
using engine::SystemLanguage;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // A null value removes the variable for the scope. The name is kept as a pointer, so it must
    // outlive this object, as a string literal does.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // The old value is copied, since the text getenv points to may change with the next
            // setenv.
            old_ = old;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // No old value means the variable wasn't set, so it is removed again and not left as an empty
    // string. Nested scopes for one name unwind in reverse order, each putting back what it found.
    ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would restore the variable a second time, perhaps over a newer value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
protected:
    // The settings are static and outlive a test, so they are reset for the next one.
    void TearDown() override { Application::Reset(); }
};

TEST(LanguageFromLocaleTest, ChineseScriptsAndRegions) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"zh-CN", SystemLanguage::ChineseSimplified}, // a browser's language tags
        {"zh-SG", SystemLanguage::ChineseSimplified},
        {"zh-TW", SystemLanguage::ChineseTraditional},
        {"en-GB", SystemLanguage::English},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh_Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en_GB@euro", SystemLanguage::English},
        {"de_DE", SystemLanguage::German},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"zhx_CN", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(engine::LanguageFromLocale(locale), language) << locale;
    }
}

TEST_F(ApplicationTest, SystemLanguageFollowsTheLocaleVariablesInOrderUnlessSet) {
    ScopedEnvironment all("LC_ALL", "");
    // LC_MESSAGES is asked before LANG, so the traditional locale wins over the simplified one.
    ScopedEnvironment messages("LC_MESSAGES", "zh_TW.UTF-8");
    ScopedEnvironment lang("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional)
        << "an empty LC_ALL is unset";
    {
        // This covers the empty LC_ALL for the length of the block and then puts the empty value
        // back, which the last check of the test relies on.
        ScopedEnvironment overriding("LC_ALL", "en_US");
        EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    }
    Application::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseSimplified);
    // An empty optional takes the set language away, and the locale variables decide again.
    Application::SetSystemLanguage(std::nullopt);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional);
}

TEST_F(ApplicationTest, PlatformIsTheDesktopPlayerUnlessSet) {
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::LinuxPlayer);
    Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
    Application::Reset();
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::LinuxPlayer);
}

TEST_F(ApplicationTest, PersistentDataFollowsXdgDataHome) {
    // A known HOME makes the fallback path the same on each machine.
    ScopedEnvironment home("HOME", "/home/player");
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Application::persistentDataPath(), "/data/xdg/slidepuzzle");
    }
    {
        // A relative XDG_DATA_HOME is treated as if it weren't set, so the path falls back to the
        // folder under HOME.
        ScopedEnvironment relative("XDG_DATA_HOME", "relative/xdg");
        EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/slidepuzzle");
    }
    ScopedEnvironment unset("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/slidepuzzle");
    // A path set by hand wins over both variables.
    Application::SetPersistentDataPath("/tmp/save");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/save");
}

// Never a folder relative to wherever the game was started from.
TEST_F(ApplicationTest, PersistentDataWithoutAHomeIsUnderTheAccountsHomeFromTheUserDatabase) {
    const passwd* account = ::getpwuid(::getuid());
    const std::string expected = account != nullptr && account->pw_dir[0] == '/'
                                     ? std::string(account->pw_dir) + "/.local/share/slidepuzzle"
                                     : std::string();
    ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        ScopedEnvironment unset("HOME", home);
        EXPECT_EQ(Application::persistentDataPath(), expected) << (home != nullptr ? home : "unset");
    }
}

TEST_F(ApplicationTest, DataFoldersDeriveFromTheDataPathUnlessSet) {
    // The default depends on where the program is, so just a part of it is checked.
    EXPECT_NE(Application::dataPath().find("/data"), std::string::npos);
    Application::SetDataPath("/games/slide");
    EXPECT_EQ(Application::streamingAssetsPath(), "/games/slide/StreamingAssets");
    EXPECT_EQ(Application::resourcesPath(), "/games/slide/Resources");
    // Setting one folder leaves the other derived: Resources still follows the data path.
    Application::SetStreamingAssetsPath("/elsewhere/bundles");
    EXPECT_EQ(Application::streamingAssetsPath(), "/elsewhere/bundles");
    EXPECT_EQ(Application::resourcesPath(), "/games/slide/Resources");
}

TEST_F(ApplicationTest, FrameRateAndQuitRequest) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::quitRequested());
    Application::SetTargetFrameRate(60);
    // Quit merely records the request, so the test goes on running and can read it and clear it
    // with Reset.
    Application::Quit();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(Application::quitRequested());
    Application::Reset();
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::quitRequested());
}

} // namespace
