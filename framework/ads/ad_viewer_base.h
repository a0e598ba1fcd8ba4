#pragma once
// What the three ad viewers share: the alias and identifier lookup before a request, and the
// hand-over of the SDK's events to the main thread.
//
// The SDK raises its events on its own thread; engine objects are not thread-safe. So every SDK
// listener of a viewer only posts the event, with copies of its data, to the ad manager's inbox, and
// the viewer's handler runs later on the main thread through the callback updater. By then the ad
// object may have been destroyed or replaced; the events it raised before are dropped then, as the
// SDK drops those of a destroyed ad, and so are all events of a viewer that is gone.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/ads/ad_callback_inbox.h"
#include "framework/ads/ad_unit_id.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace TOOLS {

class AdViewerBase : public engine::Component {
protected:
    AdViewerBase() = default;

    // A non-empty `alias` becomes `viewerAlias`; then `id` is looked up for `viewerAlias`. False,
    // after an error line, when the settings asset cannot be loaded: the viewer requests nothing.
    bool UpdateAliasAndId(AdUnitIdType type, const std::string& alias, std::string& viewerAlias,
                          std::string& id) const;

    // The current ad object was destroyed or replaced: its events still on their way are dropped.
    void RetireAd() { ++adGeneration_; }

    // An SDK listener for the ad object made since the last RetireAd: it hands `handler` with the
    // event's data over to the main thread.
    template <class Self, class... Args> auto OnMainThread(void (Self::*handler)(Args...)) {
        static_assert(std::is_base_of_v<AdViewerBase, Self>);
        return [inbox = Inbox(), target = engine::Ref<Self>(static_cast<Self&>(*this)),
                generation = adGeneration_, handler](const std::decay_t<Args>&... args) {
            inbox->Post([target, generation, handler, ... data = std::decay_t<Args>(args)] {
                Self* viewer = target.Lock();
                if (viewer != nullptr && static_cast<AdViewerBase*>(viewer)->adGeneration_ == generation) {
                    (viewer->*handler)(data...);
                }
            });
        };
    }

private:
    // The ad manager's inbox, asked for anew each time: that makes sure the manager, and with it the
    // hand-over, exists.
    static std::shared_ptr<AdCallbackInbox> Inbox();

    std::uint64_t adGeneration_ = 0;
};

} // namespace TOOLS
