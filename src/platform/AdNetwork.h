#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// The kinds of full-screen advertisement a unit serves.
enum class E_AdFormat { NONE = 0, INTERSTITIAL = 1, REWARDED = 2 };

/// What an ad object reports. A network calls these on a thread of its own, never on the main thread,
/// so a listener only records and hands work on.
struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    std::function<void(const std::string&)> onFailedToShow;
    std::function<void()> onClosed;
    std::function<void()> onEarnedReward;
};

/// One advertisement at the network: made for a unit id, loaded once, shown once.
class Ad {
public:
    virtual ~Ad() = default;
    /// Asks the network for an ad; the answer comes through the events.
    virtual void Load() = 0;
    /// Whether an ad has arrived and not been shown yet; any thread.
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    /// Shows the loaded ad full screen; called on the main thread.
    virtual void Show() = 0;
    /// Detaches the listener: no event of this ad runs after it returns.
    virtual void Destroy() = 0;
};

/// The mobile ads SDK: initialised once with the application id, then makes ad objects per unit.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void Initialize(const std::string& strAppId_) = 0;
    [[nodiscard]] virtual std::shared_ptr<Ad> CreateAd(E_AdFormat eFormat_, const std::string& strUnitId_,
                                                       AdEvents events_) = 0;
};

} // namespace platform
