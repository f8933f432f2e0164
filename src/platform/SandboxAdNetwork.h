#pragma once

#include "platform/AdNetwork.h"
#include "platform/AdPresenter.h"
#include "platform/SandboxAdBehaviour.h"

#include <memory>
#include <mutex>
#include <string>

namespace platform {

class SandboxThread;

/// The desktop ads SDK: every load is answered from the sandbox's own thread after its delay, as the
/// behaviour says; a show is drawn by the installed presenter and reports reward and close from that
/// thread too. Ads made before a behaviour change keep the behaviour they were made with.
class SandboxAdNetwork : public AdNetwork {
public:
    SandboxAdNetwork();
    ~SandboxAdNetwork() override;

    void Initialize(const std::string& strAppId_) override;
    [[nodiscard]] std::shared_ptr<Ad> CreateAd(E_AdFormat eFormat_, const std::string& strUnitId_,
                                               AdEvents events_) override;

    void SetBehaviour(const SandboxAdBehaviour& behaviour_);
    [[nodiscard]] SandboxAdBehaviour behaviour() const;
    /// The drawing of shown ads; without one every show fails.
    void SetPresenter(std::shared_ptr<AdPresenter> presenter_);
    [[nodiscard]] const std::string& appId() const { return _strAppId; }

private:
    mutable std::mutex _lock;
    SandboxAdBehaviour _behaviour;
    std::shared_ptr<AdPresenter> _presenter;
    std::shared_ptr<SandboxThread> _thread;
    std::string _strAppId;
};

} // namespace platform
