#pragma once

#include "platform/AdNetwork.h"
#include "platform/AdPresenter.h"
#include "platform/SandboxAdBehaviour.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class SandboxThread;

/// One sandbox advertisement. Every event is raised from the sandbox thread; `Destroy` waits for an
/// event that is running and silences the rest.
class SandboxAd : public Ad, public std::enable_shared_from_this<SandboxAd> {
public:
    struct Setup {
        E_AdFormat eFormat;
        std::string strUnitId;
        SandboxAdBehaviour behaviour;
        std::shared_ptr<AdPresenter> presenter;
        std::shared_ptr<SandboxThread> thread;
    };

    SandboxAd(Setup setup_, AdEvents events_);

    void Load() override;
    [[nodiscard]] bool IsLoaded() const override { return _bLoaded.load(); }
    void Show() override;
    void Destroy() override;

private:
    /// Raises one event on the sandbox thread after the delay, unless the ad is destroyed by then.
    void Raise(float nDelaySeconds_, std::function<void(const AdEvents&)> event_);
    void AnswerLoad(const AdEvents& events_);
    void Finish(bool bWatchedToEnd_);

    Setup _setup;
    // Recursive: a listener may destroy its ad from inside one of its events.
    std::recursive_mutex _lock;
    AdEvents _events;
    bool _bDestroyed = false;
    std::atomic<bool> _bLoaded{false};
};

} // namespace platform
