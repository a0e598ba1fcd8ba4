#pragma once
// What the three ad classes share: the tie between a handle and its record in the network.

#include "platform/ads/ad_record.h"
#include "platform/ads/test_ad_network.h"

#include <memory>
#include <string>

namespace platform::ads::detail {

class AdLink {
public:
    // A null network means the process-wide one.
    AdLink(std::shared_ptr<TestAdNetwork> network, AdFormat format, std::string adUnitId, AdSize size = {},
           AdPosition position = AdPosition::Bottom);
    ~AdLink() { Release(); }
    AdLink(const AdLink&) = delete;
    AdLink& operator=(const AdLink&) = delete;

    void Load() { network_->Load(record_); }
    bool IsLoaded() const { return network_->IsLoaded(*record_); }
    void Show() { network_->Show(record_); }
    void SetHidden(bool hidden) { network_->SetHidden(*record_, hidden); }

    // Drops every listener (waiting for one running on another thread) and takes the ad out of the
    // network. Nothing is raised to this ad's listeners afterwards.
    void Release();

    AdRecord& Record() { return *record_; }
    const AdRecord& Record() const { return *record_; }

private:
    std::shared_ptr<TestAdNetwork> network_;
    std::shared_ptr<AdRecord> record_;
};

} // namespace platform::ads::detail
