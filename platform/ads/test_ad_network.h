#pragma once
// The simulated ad network behind the SDK's ad objects. It serves test ads only:
// - its test ad units load after a settable delay; any other identifier fails to load with a
//   message saying why;
// - every event and the initialisation report are raised on the SDK's own thread;
// - it keeps a model of what is on screen (banners, the full-screen ad with its close button, the
//   rewarded countdown) for the engine to draw, and takes the player's taps.
// Time is the network's own clock, advanced by `Tick` with the frame's delta time, so that headless
// runs and tests follow game time exactly and never wait on a wall clock. Headless runs set
// `autoCloseSeconds` so that a full-screen ad closes by itself and scripted runs cannot hang on it.
// Not modelled: real creatives, clicks through to a browser, mediation, ad refresh.

#include "platform/ads/ad_record.h"
#include "platform/ads/ad_worker.h"
#include "platform/ads/initialization_status.h"
#include "platform/ads/screen_model.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::ads {

struct TestNetworkSettings {
    // From a load request to its loaded or failed-to-load event.
    double loadDelaySeconds = 0.5;
    // How long a rewarded ad must be watched before the reward is granted.
    double rewardCountdownSeconds = 5.0;
    // Set for headless runs: a shown full-screen ad closes by itself this long after it opened.
    std::optional<double> autoCloseSeconds;
    int screenWidth = 720;
    int screenHeight = 1280;
    Reward reward{.type = "coins", .amount = 10.0};
    AdapterStatusMap adapters = DefaultTestAdapters();
};

namespace detail {
class AdLink;
}

// Every operation may be called from any thread, listeners on the SDK's thread included.
class TestAdNetwork {
public:
    // Negative or non-finite times in the settings count as 0.
    explicit TestAdNetwork(TestNetworkSettings settings = {});
    ~TestAdNetwork();
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    // Reports once, on the SDK's thread, with the adapter map; every call gets its own report.
    void Initialize(InitializationCallback onComplete);

    // Advances the network's clock; loads, rewards and automatic closes that fall due are resolved
    // in the order of their due times. A negative or non-finite step is ignored.
    void Tick(double seconds);
    // Whether a load, a reward or an automatic close is still to fall due: time matters to the
    // network only then.
    bool HasTimers() const;

    ScreenSnapshot Snapshot() const;

    // A tap at a screen point. While a full-screen ad is shown it takes every tap, and one on its
    // close button closes it; a tap on a banner opens it (opening, leaving the application, and
    // closed when the player is back). Returns whether the ad layer took the tap.
    bool Tap(float x, float y);
    // The back key (Escape or Enter at a desktop): closes the full-screen ad being shown as a tap on
    // its close button does. Returns whether one was shown.
    bool PressBack();

    void SetScreenSize(int width, int height);
    TestNetworkSettings Settings() const;
    // Applies to loads, shows and ticks from now on.
    void SetSettings(TestNetworkSettings settings);

    // Waits until every event raised so far has been delivered to its listeners.
    void Flush();

    // Stops the SDK's thread and clears the screen; events still queued are dropped and later calls
    // do nothing. Also done by the destructor.
    void Shutdown();

private:
    friend class detail::AdLink;
    using Record = std::shared_ptr<detail::AdRecord>;

    struct ShownAd {
        Record ad;
        double shownAt = 0.0;
        bool rewardGranted = false;
    };

    enum class DueKind { Load, Reward, AutoClose };
    struct DueItem {
        double due = 0.0;
        DueKind kind = DueKind::Load;
        Record ad;
    };

    // The ad objects' side, reached through their handles.
    void Add(const Record& ad);
    void Load(const Record& ad);
    bool IsLoaded(const detail::AdRecord& ad) const;
    void Show(const Record& ad);
    void SetHidden(detail::AdRecord& ad, bool hidden);
    // The handle was destroyed or dropped: banners and interstitials leave the screen; a rewarded ad
    // being shown stays until it is closed, as the SDK has no way to destroy one.
    void Remove(const Record& ad);

    // All below: called with mutex_ held.
    std::optional<DueItem> NextDueLocked() const;
    // The earliest item due at `until` or before.
    std::optional<DueItem> FirstDueLocked(double until) const;
    void ResolveLocked(const DueItem& item);
    void ResolveLoadLocked(const Record& ad);
    void CloseFullScreenLocked();
    void PostLocked(std::function<void()> task);

    mutable std::mutex mutex_;
    TestNetworkSettings settings_;
    double now_ = 0.0;
    bool stopped_ = false;
    std::vector<Record> ads_;
    std::optional<ShownAd> fullScreen_;
    // Last, so that it stops before the state its tasks might reach is gone.
    detail::AdWorker worker_;
};

} // namespace platform::ads
