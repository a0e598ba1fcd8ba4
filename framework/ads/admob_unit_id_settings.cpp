/*
 * Answers which identifier the SDK gets for a format, alias and platform. GetUnitId either takes
 * the test pair of the format or scans the format's own list for the alias, and a lookup that
 * finds nothing ends in kFallbackId rather than an empty string. The asset is loaded on demand
 * into one static pointer that callers share. The enable flags play no part in a lookup.
 */
#include "framework/ads/admob_unit_id_settings.h"

#include "engine/assets/asset_memory.h"
#include "engine/core/application.h"
#include "framework/assets/custom_asset_utility.h"

#include <array>

namespace TOOLS {
namespace {

// The ad network's published test identifiers, indexed by AdUnitIdType.
struct TestUnitIds {
    std::string_view android;
    // Used on every platform but Android, not just on iPhone.
    std::string_view other;
};
constexpr std::array<TestUnitIds, 3> kTestUnitIds{{
    {"ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/2934735716"},
    {"ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/4411468910"},
    {"ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/1712485313"},
}};

// A value outside the enumeration gives null; a negative one becomes a huge index in the cast and
// fails the same range check.
const TestUnitIds* TestUnitIdsOf(AdUnitIdType tp) {
    const auto index = static_cast<std::size_t>(tp);
    return index < kTestUnitIds.size() ? &kTestUnitIds[index] : nullptr;
}

AdUnitId DefaultEntry(std::string alias, AdUnitIdType tp) {
    // The constructor below passes only named formats, so the pointer is not null here.
    const TestUnitIds& ids = *TestUnitIdsOf(tp);
    return AdUnitId(std::move(alias), std::string(ids.android), std::string(ids.other));
}

bool OnAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}

bool OnIPhone() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

} // namespace

std::shared_ptr<AdmobUnitIdSettings> AdmobUnitIdSettings::instance;

// The banner and interstitial aliases equal the default aliases of their viewers, so a new asset
// resolves them on Android and iPhone even with testing off.
AdmobUnitIdSettings::AdmobUnitIdSettings()
    : bannerIds{DefaultEntry("banner", AdUnitIdType::banner)}, interstitialIds{DefaultEntry(
                                                                   "passlevel", AdUnitIdType::interstitial)},
      rewardIds{DefaultEntry("reward", AdUnitIdType::reward)} {
}

void AdmobUnitIdSettings::Reflect(engine::StructBuilder<AdmobUnitIdSettings>& s) {
    s.Field("isTesting", &AdmobUnitIdSettings::isTesting)
        .Field("bannerEnable", &AdmobUnitIdSettings::bannerEnable)
        .Field("bannerIds", &AdmobUnitIdSettings::bannerIds)
        .Field("interstitialEnable", &AdmobUnitIdSettings::interstitialEnable)
        .Field("interstitialIds", &AdmobUnitIdSettings::interstitialIds)
        .Field("rewardedEnable", &AdmobUnitIdSettings::rewardedEnable)
        .Field("rewardIds", &AdmobUnitIdSettings::rewardIds);
}

std::shared_ptr<AdmobUnitIdSettings> AdmobUnitIdSettings::Instance() {
    // A null check alone would not do, since the asset can be destroyed while this pointer still
    // refers to it.
    if (!engine::AssetMemory::IsAlive(instance)) {
        instance = CustomAssetUtility::CreateScriptableAsset<AdmobUnitIdSettings>();
    }
    return instance;
}

void AdmobUnitIdSettings::ForgetInstance() {
    instance.reset();
}

std::optional<std::vector<std::string>> AdmobUnitIdSettings::GetIds(AdUnitIdType tp) const {
    const std::vector<AdUnitId>* list = ListOf(tp);
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> aliases;
    for (const AdUnitId& entry : *list) {
        aliases.push_back(entry.alias);
    }
    return aliases;
}

std::string AdmobUnitIdSettings::GetUnitId(AdUnitIdType tp, std::string_view alias) const {
    // Testing is decided before the alias is looked at, so a misspelt alias still gets a working
    // test identifier and turns into the fallback only once testing is off.
    if (isTesting) {
        const TestUnitIds* ids = TestUnitIdsOf(tp);
        if (ids == nullptr) {
            return std::string(kFallbackId);
        }
        return std::string(OnAndroid() ? ids->android : ids->other);
    }
    const std::vector<AdUnitId>* list = ListOf(tp);
    return list != nullptr ? QueryUnitId(*list, alias) : std::string(kFallbackId);
}

std::string AdmobUnitIdSettings::QueryUnitId(const std::vector<AdUnitId>& adUnitIds, std::string_view alias) {
    for (const AdUnitId& entry : adUnitIds) {
        if (entry.alias != alias) {
            continue;
        }
        if (OnAndroid() && !entry.androidId.empty()) {
            return entry.androidId;
        }
        if (OnIPhone() && !entry.iosId.empty()) {
            return entry.iosId;
        }
        // On Android an entry with only an iosId ends here, even if a later entry with the same
        // alias has an androidId.
        return std::string(kFallbackId);
    }
    return std::string(kFallbackId);
}

// The pointer leads into this object and must not outlive it.
const std::vector<AdUnitId>* AdmobUnitIdSettings::ListOf(AdUnitIdType tp) const {
    switch (tp) {
    case AdUnitIdType::banner:
        return &bannerIds;
    case AdUnitIdType::interstitial:
        return &interstitialIds;
    case AdUnitIdType::reward:
        return &rewardIds;
    }
    return nullptr;
}

} // namespace TOOLS
