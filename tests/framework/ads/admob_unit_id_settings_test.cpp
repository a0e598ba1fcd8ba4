#include "ads_fixture.h"

#include "engine/assets/asset_types.h"
#include "engine/core/application.h"
#include "framework/ads/admob_unit_id_settings.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace TOOLS {
namespace {

using engine::RuntimePlatform;
using ::testing::ElementsAre;

// Answered outside testing mode when no entry has the alias, when the matching entry has no
// identifier for the platform, or when the platform is a desktop.
constexpr const char* kFallback = "unexpected_platform";

// In testing mode only Android gets its own identifier; the other platforms tried here, desktops
// included, share the second one.
struct TestIds {
    const char* android;
    const char* other;
};
constexpr TestIds kBannerTest{"ca-app-pub-3940256099942544/6300978111",
                              "ca-app-pub-3940256099942544/2934735716"};
constexpr TestIds kInterstitialTest{"ca-app-pub-3940256099942544/1033173712",
                                    "ca-app-pub-3940256099942544/4411468910"};
constexpr TestIds kRewardTest{"ca-app-pub-3940256099942544/5224354917",
                              "ca-app-pub-3940256099942544/1712485313"};

// Testing off; the interstitial list has two "passlevel" entries, the first without an Android
// identifier, and a "Bonus" entry with an Android identifier only.
constexpr const char* kOwnIds = R"({
    "isTesting": false,
    "bannerEnable": false,
    "bannerIds": [{"alias": "banner", "androidId": "android-banner", "iosId": "ios-banner"}],
    "interstitialIds": [
        {"alias": "passlevel", "androidId": "", "iosId": "ios-first"},
        {"alias": "passlevel", "androidId": "android-second", "iosId": "ios-second"},
        {"alias": "Bonus", "androidId": "android-bonus", "iosId": ""}
    ]
})";

std::shared_ptr<AdmobUnitIdSettings> FromJson(const std::string& json) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
    engine::Result<std::shared_ptr<AdmobUnitIdSettings>> settings =
        engine::MakeSettingsAsset<AdmobUnitIdSettings>({bytes, json.size()});
    EXPECT_TRUE(settings) << settings.Error();
    return settings ? *std::move(settings) : nullptr;
}

class AdmobUnitIdSettingsTest : public ::testing::Test {
protected:
    // The platform set by a test would otherwise carry over into the next one.
    void TearDown() override { engine::Application::Reset(); }
};

TEST_F(AdmobUnitIdSettingsTest, TestingModeAnswersTheTestIdOfThePlatformWhateverTheAlias) {
    const AdmobUnitIdSettings settings;
    struct Case {
        RuntimePlatform platform;
        bool android;
    };
    for (const Case& c :
         {Case{RuntimePlatform::Android, true}, Case{RuntimePlatform::IPhonePlayer, false},
          Case{RuntimePlatform::LinuxPlayer, false}, Case{RuntimePlatform::WindowsEditor, false}}) {
        engine::Application::SetPlatform(c.platform);
        SCOPED_TRACE(static_cast<int>(c.platform));
        // The last two aliases match no default entry, yet get the same answer, which shows that
        // testing mode does not look the alias up.
        for (const char* alias : {"banner", "passlevel", "no such alias", ""}) {
            EXPECT_EQ(settings.GetBannerId(alias), c.android ? kBannerTest.android : kBannerTest.other);
            EXPECT_EQ(settings.GetInterstitialId(alias),
                      c.android ? kInterstitialTest.android : kInterstitialTest.other);
            EXPECT_EQ(settings.GetRewardId(alias), c.android ? kRewardTest.android : kRewardTest.other);
        }
    }
}

TEST_F(AdmobUnitIdSettingsTest, ANewAssetHasEveryFormatOnWithOneTestEntryEach) {
    const AdmobUnitIdSettings settings;
    EXPECT_TRUE(settings.IsBannerEnable());
    EXPECT_TRUE(settings.IsInterstitialEnable());
    EXPECT_TRUE(settings.IsRewardedEnable());
    EXPECT_THAT(*settings.GetIds(AdUnitIdType::banner), ElementsAre("banner"));
    EXPECT_THAT(*settings.GetIds(AdUnitIdType::interstitial), ElementsAre("passlevel"));
    EXPECT_THAT(*settings.GetIds(AdUnitIdType::reward), ElementsAre("reward"));
    // A value that is none of the three formats gives no list at all, which callers can tell apart
    // from an empty list.
    EXPECT_FALSE(settings.GetIds(static_cast<AdUnitIdType>(3)).has_value());
}

TEST_F(AdmobUnitIdSettingsTest, OutsideTestingMode) {
    const std::shared_ptr<AdmobUnitIdSettings> settings = FromJson(kOwnIds);
    // The switch only reports whether the format is on; GetBannerId still answers "android-banner"
    // for this data in the cases below.
    EXPECT_FALSE(settings->IsBannerEnable());
    EXPECT_TRUE(settings->IsInterstitialEnable()) << "a switch missing from the data keeps its default";
    // Aliases come back in the order of the data, with duplicates kept.
    EXPECT_THAT(*settings->GetIds(AdUnitIdType::interstitial),
                ElementsAre("passlevel", "passlevel", "Bonus"));

    struct Case {
        RuntimePlatform platform;
        const char* alias;
        const char* expected;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, "banner", "android-banner"},
        {RuntimePlatform::IPhonePlayer, "banner", "ios-banner"},
        // The first of two equal aliases decides, even without an identifier for the platform.
        {RuntimePlatform::Android, "passlevel", kFallback},
        {RuntimePlatform::IPhonePlayer, "passlevel", "ios-first"},
        {RuntimePlatform::Android, "Bonus", "android-bonus"},
        {RuntimePlatform::IPhonePlayer, "Bonus", kFallback},
        // Aliases compare with their letter case.
        {RuntimePlatform::Android, "bonus", kFallback},
        {RuntimePlatform::Android, "missing", kFallback},
    };
    for (const Case& c : cases) {
        engine::Application::SetPlatform(c.platform);
        // The data has "banner" under bannerIds and the other aliases under interstitialIds, so
        // the alias decides which getter is asked. Building a std::string makes this compare the
        // text and not the pointers.
        const std::string id = std::string(c.alias) == "banner" ? settings->GetBannerId(c.alias)
                                                                : settings->GetInterstitialId(c.alias);
        EXPECT_EQ(id, c.expected) << c.alias << " on platform " << static_cast<int>(c.platform);
    }
}

// The counterpart of the testing mode test: there a desktop gets the non-Android test identifier,
// here it gets none.
TEST_F(AdmobUnitIdSettingsTest, TestingOffOnADesktopAnswersTheFallbackForEveryAlias) {
    const std::shared_ptr<AdmobUnitIdSettings> settings = FromJson(R"({"isTesting": false})");
    engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    for (const char* alias : {"banner", "passlevel", "reward"}) {
        EXPECT_EQ(settings->GetBannerId(alias), kFallback);
        EXPECT_EQ(settings->GetInterstitialId(alias), kFallback);
        EXPECT_EQ(settings->GetRewardId(alias), kFallback);
    }
}

class AdmobUnitIdSettingsInstanceTest : public ads_test::AdsTest {};

TEST_F(AdmobUnitIdSettingsInstanceTest, LoadsFromTheStoreOnceAndRetriesWhileMissing) {
    // SetUp has already written the shipped asset, so it must go before the missing case can be
    // tried.
    RemoveSettings();
    EXPECT_EQ(AdmobUnitIdSettings::Instance(), nullptr);
    WriteSettings(kOwnIds);
    // The earlier null was not remembered, so this call reads the store again and finds the new
    // data.
    const std::shared_ptr<AdmobUnitIdSettings> loaded = AdmobUnitIdSettings::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsBannerEnable());
    // With the file gone, only an instance kept in memory can still be returned, and the same
    // pointer proves that it is.
    RemoveSettings();
    EXPECT_EQ(AdmobUnitIdSettings::Instance(), loaded) << "shared for the rest of the run";
}

// Reads the real asset, which SetUp copied into the scratch store, so editing the shipped JSON can
// fail this test. The fixture simulates an Android phone, hence the Android test identifier for an
// alias that is not in the list.
TEST_F(AdmobUnitIdSettingsInstanceTest, TheShippedAssetIsInTestingModeWithEveryFormatOn) {
    const std::shared_ptr<AdmobUnitIdSettings> shipped = AdmobUnitIdSettings::Instance();
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->IsBannerEnable());
    EXPECT_TRUE(shipped->IsInterstitialEnable());
    EXPECT_TRUE(shipped->IsRewardedEnable());
    EXPECT_EQ(shipped->GetBannerId("anything"), kBannerTest.android);
    EXPECT_THAT(*shipped->GetIds(AdUnitIdType::reward), ElementsAre("reward"));
}

} // namespace
} // namespace TOOLS
