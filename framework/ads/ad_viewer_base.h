#pragma once
// What the three ad viewers share: their event lists and the handlers of the SDK's events, made
// from one table (kAdEvents), the alias and identifier lookup before a request, and the hand-over
// of the SDK's events to the main thread.
//
// The SDK raises its events on its own thread; engine objects are not thread-safe. So every SDK
// listener of a viewer only posts the event, with copies of its data, to the ad manager's inbox, and
// the viewer's handler runs later on the main thread through the callback updater. By then the ad
// object may have been destroyed or replaced; the events it raised before are dropped then, as the
// SDK drops those of a destroyed ad, and so are all events of a viewer that is gone.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "framework/ads/ad_callback_inbox.h"
#include "framework/ads/ad_unit_id.h"
#include "framework/ads/optional_event.h"
#include "platform/ads/ad_types.h"

#include <optional>
#include <string_view>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace TOOLS {

class AdViewerBase : public engine::Component {
public:
    // An event list that scene data may leave out (null).
    using ViewerEvent = std::optional<engine::Event<>>;

    // Raised before the viewer's first frame.
    ViewerEvent onStartEvent{std::in_place};
    // Raised by the handlers of kAdEvents.
    ViewerEvent onAdLoadedEvent{std::in_place};
    ViewerEvent onAdFailedToLoadEvent{std::in_place};
    ViewerEvent onAdOpenedEvent{std::in_place};
    ViewerEvent onAdClosedEvent{std::in_place};
    ViewerEvent onAdLeavingApplicationEvent{std::in_place};

    // One row per SDK event a viewer reports: the list it raises, under the name scene data gives
    // it, and the suffix of its log line (none for leaving the application, which is not logged).
    struct AdEventRow {
        std::string_view field;
        ViewerEvent AdViewerBase::*list;
        std::optional<std::string_view> logSuffix;
    };
    enum AdEvent { kLoaded, kFailedToLoad, kOpened, kClosed, kLeavingApplication };

protected:
    AdViewerBase() = default;

    // The first part of every log line ("BannerAd alias=") and the alias that follows it.
    virtual std::string_view LogPrefix() const = 0;
    virtual const std::string& Alias() const = 0;
    // After the closed event has been logged and raised: what the viewer does next.
    virtual void AfterAdClosed() {}

    // The event lists, onStartEvent first, as fields of the viewer type `Self`.
    template <class Self> static void ReflectEventLists(engine::TypeBuilder<Self>& t);

    // Subscribes the handlers to the ad object's events. A rewarded ad's failure to show goes to the
    // failed-load handler; an ad without a leaving-the-application event is not subscribed to it.
    template <class Ad> void SubscribeHandlers(Ad& ad);

    // Before the first frame.
    void Start() override { RaiseIfPresent(onStartEvent); }

    // Logs the row's line and raises its list.
    void Report(AdEvent event, std::string_view detail = {});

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
    void HandleAdLoadedEvent() { Report(kLoaded); }
    void HandleAdFailedToLoadEvent(const platform::ads::AdError& error) {
        Report(kFailedToLoad, error.message);
    }
    void HandleAdOpenedEvent() { Report(kOpened); }
    void HandleAdClosedEvent() {
        Report(kClosed);
        AfterAdClosed();
    }
    void HandleAdLeavingApplicationEvent() { Report(kLeavingApplication); }

    // The ad manager's inbox, asked for anew each time: that makes sure the manager, and with it the
    // hand-over, exists.
    static std::shared_ptr<AdCallbackInbox> Inbox();

    std::uint64_t adGeneration_ = 0;
};

// Indexed by AdEvent.
inline constexpr AdViewerBase::AdEventRow kAdEvents[] = {
    {"onAdLoadedEvent", &AdViewerBase::onAdLoadedEvent, " loaded"},
    {"onAdFailedToLoadEvent", &AdViewerBase::onAdFailedToLoadEvent, " failed to load:"},
    {"onAdOpenedEvent", &AdViewerBase::onAdOpenedEvent, " opened"},
    {"onAdClosedEvent", &AdViewerBase::onAdClosedEvent, " closed"},
    {"onAdLeavingApplicationEvent", &AdViewerBase::onAdLeavingApplicationEvent, std::nullopt},
};

template <class Self> void AdViewerBase::ReflectEventLists(engine::TypeBuilder<Self>& t) {
    t.Field("onStartEvent", static_cast<ViewerEvent Self::*>(&AdViewerBase::onStartEvent));
    for (const AdEventRow& row : kAdEvents) {
        t.Field(std::string(row.field), static_cast<ViewerEvent Self::*>(row.list));
    }
}

template <class Ad> void AdViewerBase::SubscribeHandlers(Ad& ad) {
    ad.Loaded().Add(OnMainThread(&AdViewerBase::HandleAdLoadedEvent));
    ad.FailedToLoad().Add(OnMainThread(&AdViewerBase::HandleAdFailedToLoadEvent));
    if constexpr (requires { ad.FailedToShow(); }) {
        ad.FailedToShow().Add(OnMainThread(&AdViewerBase::HandleAdFailedToLoadEvent));
    }
    ad.Opening().Add(OnMainThread(&AdViewerBase::HandleAdOpenedEvent));
    ad.Closed().Add(OnMainThread(&AdViewerBase::HandleAdClosedEvent));
    if constexpr (requires { ad.LeavingApplication(); }) {
        ad.LeavingApplication().Add(OnMainThread(&AdViewerBase::HandleAdLeavingApplicationEvent));
    }
}

} // namespace TOOLS
