#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "frame/SingletonForSceneObject.h"

#include <functional>
#include <vector>

/// A registered transform and its local position when registered.
struct ShakeInfo {
    eng::Ref<eng::Transform> transform;
    eng::Vector3 localPosition;
};

/// Shakes the registered transforms by one shared random offset at a fixed interval until the count
/// runs out or Stop is called, then puts them back exactly where they were. The chain runs on the
/// framework object and holds the manager by weak reference: when the manager goes with its scene
/// mid-shake, the chain ends at its next step and still runs its completion.
class ShakeManager : public SingletonForSceneObject<ShakeManager> {
public:
    void Regist(eng::Transform* trans_);
    void Shake(int nShakeCount_, float nShakeRange_, float nShakeWaitSeconds_,
               std::function<void()> onComplete_ = {});
    void Stop() { _nShakeCount = 0; }

private:
    static eng::Routine CoShake(eng::Ref<ShakeManager> self, float range, float waitSeconds,
                                std::function<void()> onComplete);
    void Restore();
    void MoveBy(const eng::Vector3& offset_);

    std::vector<ShakeInfo> _listShakeInfo;
    int _nShakeCount = 0;
};
