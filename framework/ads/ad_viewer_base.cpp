#include "framework/ads/ad_viewer_base.h"

#include "engine/core/log.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/admob_unit_id_settings.h"

namespace TOOLS {

bool AdViewerBase::UpdateAliasAndId(AdUnitIdType type, const std::string& alias, std::string& viewerAlias,
                                    std::string& id) const {
    // The alias is stored before the settings are checked, so a failed call still leaves the new
    // alias in the viewer while id keeps its old value.
    if (!alias.empty()) {
        viewerAlias = alias;
    }
    const std::shared_ptr<AdmobUnitIdSettings> settings = AdmobUnitIdSettings::Instance();
    if (!settings) {
        engine::Log::Error(GetType().fullName +
                           ": no ad unit settings (resource \"AdmobUnitIdSettings\" not found), " +
                           "so nothing is requested for alias=" + viewerAlias);
        return false;
    }
    switch (type) {
    case AdUnitIdType::banner:
        id = settings->GetBannerId(viewerAlias);
        break;
    case AdUnitIdType::interstitial:
        id = settings->GetInterstitialId(viewerAlias);
        break;
    case AdUnitIdType::reward:
        id = settings->GetRewardId(viewerAlias);
        break;
    }
    return true;
}

void AdViewerBase::Report(AdEvent event, std::string_view detail) {
    const AdEventRow& row = kAdEvents[event];
    if (row.logSuffix) {
        engine::Log::Info(std::string(LogPrefix()) + Alias() + std::string(*row.logSuffix) +
                          std::string(detail));
    }
    RaiseIfPresent(this->*row.list);
}

std::shared_ptr<AdCallbackInbox> AdViewerBase::Inbox() {
    return AdManager::GetInstance().SdkReports();
}

} // namespace TOOLS
