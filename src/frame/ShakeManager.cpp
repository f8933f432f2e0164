/*
 * Moves registered transforms by random offsets in a coroutine, then restores them. Regist
 * captures each rest position, Shake sets the step count and starts CoShake, and Restore empties
 * the list, so transforms must be registered again before another shake.
 */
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
    // A member rather than a routine argument, so that Stop can end a running shake by zeroing it.
    _nShakeCount = nShakeCount_;
    NexoSDK::Instance()->StartCoroutine(
        CoShake(this, nShakeRange_, nShakeWaitSeconds_, std::move(onComplete_)));
}

eng::Routine ShakeManager::CoShake(eng::Ref<ShakeManager> self, float range, float waitSeconds,
                                   std::function<void()> onComplete) {
    while (true) {
        co_await YieldInstructionCache::WaitForSeconds(waitSeconds);
        // Checked after each wait, since the manager may be destroyed meanwhile. A count of 2
        // gives two moves and three waits.
        if (!self || self->_nShakeCount <= 0) {
            if (self) {
                self->Restore();
            }
            if (onComplete) {
                onComplete();
            }
            co_return;
        }
        // A uniform point inside the unit circle, scaled by the range; z stays.
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // The square root spreads points evenly over the circle's area instead of crowding the
        // centre: a draw of 0.25 with range 10 gives radius 5.
        const float radius = std::sqrt(unit(Utility::Random())) * range;
        const float angle = unit(Utility::Random()) * 2.0f * std::numbers::pi_v<float>;
        self->MoveBy({radius * std::cos(angle), radius * std::sin(angle), 0.0f});
        --self->_nShakeCount;
    }
}

void ShakeManager::Restore() {
    for (const ShakeInfo& info : _listShakeInfo) {
        if (info.transform) {
            info.transform->SetLocalPosition(info.localPosition);
        }
    }
    _listShakeInfo.clear();
}

void ShakeManager::MoveBy(const eng::Vector3& offset_) {
    for (const ShakeInfo& info : _listShakeInfo) {
        if (info.transform) {
            // Offsets start from the stored position, so steps do not add up.
            info.transform->SetLocalPosition(info.localPosition + offset_);
        }
    }
}
