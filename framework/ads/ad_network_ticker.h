#pragma once
// The advertising SDK's hook into the frame. Each frame, before the components' updates, it advances
// the ad network by the frame's game time, waits until the SDK's thread has raised every report
// due so far, and moves those reports into the callback updater, which runs them on the main
// thread in the same frame. It keeps the network's
// screen size the engine's, and draws nothing.

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "framework/ads/ad_callback_inbox.h"
#include "framework/core/callback_updater.h"

#include <memory>

namespace TOOLS {

class AdNetworkTicker : public engine::System {
public:
    AdNetworkTicker(std::shared_ptr<AdCallbackInbox> inbox, engine::Ref<CallbackUpdater> updater);

    void BeforeUpdate() override;

private:
    std::shared_ptr<AdCallbackInbox> inbox_;
    engine::Ref<CallbackUpdater> updater_;
};

} // namespace TOOLS
