#pragma once

#include "platform/AdNetwork.h"
#include "services/ADMobUnit.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

/// A unit whose next ad is loaded ahead of time, one load at a time; a new ad is requested when the
/// unit gets its id, after each close, and when a show finds nothing loaded and nothing loading. The
/// network's events arrive on its own thread: they touch only the flag, the ad object and the stored
/// callbacks (the manager's forwarding operations).
class LoadedAD : public ADMobUnit {
public:
    using Action = std::function<void()>;

    ~LoadedAD() override;
    void SetAdUnitID(const std::string& strID_) override;
    virtual void ResetForAD() { _bLoadingAD = false; }
    [[nodiscard]] bool isLoading() const { return _bLoadingAD.load(); }
    [[nodiscard]] bool isLoaded();

protected:
    [[nodiscard]] virtual platform::E_AdFormat Format() const = 0;
    /// Asks the network for the next ad unless one is loading.
    void Request();
    /// Stores the callbacks and shows the loaded ad; without one, fails at once and asks for the next.
    void Show(Action onFailed_, Action onClosed_);
    /// The events this unit listens to; a format adds its own.
    [[nodiscard]] virtual platform::AdEvents Events();
    [[nodiscard]] std::shared_ptr<platform::Ad> CurrentAd();
    /// Runs a stored callback, if any, outside the lock.
    void Run(const Action& callback_);

    std::mutex _lock;
    Action _onFailed;
    Action _onClosed;

private:
    std::atomic<bool> _bLoadingAD{false};
    std::shared_ptr<platform::Ad> _ad;
};
