#pragma once
// The ad unit identifiers per format, alias and platform: a settings asset shipped at the root of
// the resource store as "AdmobUnitIdSettings". In testing mode every lookup answers the ad network's
// published test identifier of its format instead. Nothing writes to it once loaded; main thread
// only.

#include "engine/assets/asset_types.h"
#include "framework/ads/ad_unit_id.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TOOLS {

class AdmobUnitIdSettings : public engine::ScriptableObject<AdmobUnitIdSettings> {
public:
    static constexpr std::string_view kTypeName = "TOOLS.AdmobUnitIdSettings";
    // Answered whenever no identifier applies; it is handed to the SDK like any other.
    static constexpr std::string_view kFallbackId = "unexpected_platform";

    // A new asset: testing on, every format on, one entry per format with the test identifiers.
    AdmobUnitIdSettings();
    static void Reflect(engine::StructBuilder<AdmobUnitIdSettings>& s);

    // The asset from the resource store, loaded on first use and then shared; null while the store
    // has none, and the next call tries again (as it does once the loaded asset was destroyed).
    static std::shared_ptr<AdmobUnitIdSettings> Instance();
    // Forgets the loaded asset so that the next Instance() loads it anew (tests change the store).
    static void ForgetInstance();

    bool IsBannerEnable() const { return bannerEnable; }
    bool IsInterstitialEnable() const { return interstitialEnable; }
    bool IsRewardedEnable() const { return rewardedEnable; }

    std::string GetBannerId(std::string_view alias) const { return GetUnitId(AdUnitIdType::banner, alias); }
    std::string GetInterstitialId(std::string_view alias) const {
        return GetUnitId(AdUnitIdType::interstitial, alias);
    }
    std::string GetRewardId(std::string_view alias) const { return GetUnitId(AdUnitIdType::reward, alias); }

    // The aliases of one format's list, in list order; nothing for a value outside the enumeration.
    std::optional<std::vector<std::string>> GetIds(AdUnitIdType tp) const;

private:
    std::string GetUnitId(AdUnitIdType tp, std::string_view alias) const;
    // The first entry with exactly this alias decides, even when it has no identifier here.
    static std::string QueryUnitId(const std::vector<AdUnitId>& adUnitIds, std::string_view alias);
    const std::vector<AdUnitId>* ListOf(AdUnitIdType tp) const;

    static std::shared_ptr<AdmobUnitIdSettings> instance;

    bool isTesting = true;
    bool bannerEnable = true;
    std::vector<AdUnitId> bannerIds;
    bool interstitialEnable = true;
    std::vector<AdUnitId> interstitialIds;
    bool rewardedEnable = true;
    std::vector<AdUnitId> rewardIds;
};

} // namespace TOOLS
