#include "framework/ads/ad_network_ticker.h"

#include "engine/core/world.h"
#include "engine/scene2d/screen.h"
#include "platform/ads/ad_sdk.h"

#include <utility>

namespace TOOLS {

AdNetworkTicker::AdNetworkTicker(std::shared_ptr<AdCallbackInbox> inbox, engine::Ref<CallbackUpdater> updater)
    : inbox_(std::move(inbox)), updater_(std::move(updater)) {
}

void AdNetworkTicker::BeforeUpdate() {
    const std::shared_ptr<platform::ads::TestAdNetwork> network = platform::ads::AdSdk::Network();
    // Banners are laid out on the engine's screen.
    network->SetScreenSize(engine::Screen::width(), engine::Screen::height());
    // Asked for only while the network waits on time, so a screen at rest stays at rest.
    if (network->HasTimers()) {
        network->Tick(engine::World::Get().deltaTime());
    }
    // Every report raised so far (by this tick, or by calls in the last frame) reaches the inbox
    // before it is emptied, so a report comes in the same frame whatever the SDK's thread was
    // doing: headless runs, which do not wait between frames, play the same every time.
    network->Flush();
    // Should the updater have been destroyed, the reports stay in the inbox.
    if (CallbackUpdater* updater = updater_.Lock()) {
        inbox_->DeliverTo(*updater);
    }
}

} // namespace TOOLS
