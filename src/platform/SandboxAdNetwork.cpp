/*
 * Creates sandbox ads that share one thread. CreateAd copies the current behaviour and presenter
 * into each ad under the lock, so later setter calls reach only ads made after them, and an ad
 * made before SetPresenter has none and cannot show.
 */
#include "platform/SandboxAdNetwork.h"

#include "engine/core/Log.h"
#include "platform/SandboxAd.h"
#include "platform/SandboxThread.h"

namespace platform {

SandboxAdNetwork::SandboxAdNetwork() : _thread(std::make_shared<SandboxThread>()) {}

SandboxAdNetwork::~SandboxAdNetwork() = default;

void SandboxAdNetwork::Initialize(const std::string& strAppId_) {
    _strAppId = strAppId_;
    eng::Log::Info("platform.Ads", "sandbox ads initialised for " + strAppId_);
}

std::shared_ptr<Ad> SandboxAdNetwork::CreateAd(E_AdFormat eFormat_, const std::string& strUnitId_,
                                               AdEvents events_) {
    std::lock_guard guard(_lock);
    // Each ad shares ownership of the thread, so it outlives the network while an ad remains.
    return std::make_shared<SandboxAd>(
        SandboxAd::Setup{eFormat_, strUnitId_, _behaviour, _presenter, _thread}, std::move(events_));
}

void SandboxAdNetwork::SetBehaviour(const SandboxAdBehaviour& behaviour_) {
    std::lock_guard guard(_lock);
    _behaviour = behaviour_;
}

SandboxAdBehaviour SandboxAdNetwork::behaviour() const {
    std::lock_guard guard(_lock);
    return _behaviour;
}

void SandboxAdNetwork::SetPresenter(std::shared_ptr<AdPresenter> presenter_) {
    std::lock_guard guard(_lock);
    _presenter = std::move(presenter_);
}

} // namespace platform
