#include "platform/ads/ad_sdk.h"

#include <mutex>
#include <utility>

namespace platform::ads::AdSdk {
namespace {

struct Holder {
    std::mutex mutex;
    std::shared_ptr<TestAdNetwork> network;
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}

} // namespace

std::shared_ptr<TestAdNetwork> Network() {
    Holder& holder = TheHolder();
    std::lock_guard lock(holder.mutex);
    if (!holder.network) {
        holder.network = std::make_shared<TestAdNetwork>();
    }
    return holder.network;
}

void Initialize(InitializationCallback onComplete) {
    Network()->Initialize(std::move(onComplete));
}

void Shutdown() {
    std::shared_ptr<TestAdNetwork> network;
    {
        Holder& holder = TheHolder();
        std::lock_guard lock(holder.mutex);
        network.swap(holder.network);
    }
    // Outside the lock: joining waits for a running listener, which may itself ask for the network.
    if (network) {
        network->Shutdown();
    }
}

} // namespace platform::ads::AdSdk
