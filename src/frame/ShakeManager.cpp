#include "frame/ShakeManager.h"

#include "frame/NexoSDK.h"
#include "frame/Utility.h"
#include "frame/YieldInstructionCache.h"

#include <cmath>
#include <numbers>

void ShakeManager::Regist(eng::Transform* trans_) {
    if (trans_) {
        _listShakeInfo.push_back({trans_, trans_->localPosition()});
    }
}

void ShakeManager::Shake(int nShakeCount_, float nShakeRange_, float nShakeWaitSeconds_,
                         std::function<void()> onComplete_) {
    _nShakeCount = nShakeCount_;
    NexoSDK::Instance()->StartCoroutine(CoShake(nShakeRange_, nShakeWaitSeconds_, std::move(onComplete_)));
}

eng::Routine ShakeManager::CoShake(float range, float waitSeconds, std::function<void()> onComplete) {
    eng::Ref<ShakeManager> self = this;
    while (true) {
        co_await YieldInstructionCache::WaitForSeconds(waitSeconds);
        if (!self) {
            co_return;
        }
        if (_nShakeCount <= 0) {
            for (const ShakeInfo& info : _listShakeInfo) {
                if (info.transform) {
                    info.transform->SetLocalPosition(info.localPosition);
                }
            }
            _listShakeInfo.clear();
            if (onComplete) {
                onComplete();
            }
            co_return;
        }
        // A uniform point inside the unit circle, scaled by the range; z stays.
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float radius = std::sqrt(unit(Utility::Random())) * range;
        const float angle = unit(Utility::Random()) * 2.0f * std::numbers::pi_v<float>;
        const eng::Vector3 offset{radius * std::cos(angle), radius * std::sin(angle), 0.0f};
        for (const ShakeInfo& info : _listShakeInfo) {
            if (info.transform) {
                info.transform->SetLocalPosition(info.localPosition + offset);
            }
        }
        --_nShakeCount;
    }
}
