/*
 * Passes each request on to the current `TweenSystem`, which holds the tweens and the settings;
 * nothing is stored here.
 */
#include "engine/tween/DOTween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace eng {

void DOTween::Init() {
    // Overwrites an ease chosen earlier, so call this before `SetDefaultEase`.
    TweenSystem::Current().SetDefaultEase(Ease::OutQuad);
}

void DOTween::SetTweensCapacity(int tweens, int sequences) {
    TweenSystem::Current().SetCapacity(tweens, sequences);
}

void DOTween::SetDefaultEase(Ease ease) {
    TweenSystem::Current().SetDefaultEase(ease);
}

Ease DOTween::DefaultEase() {
    return TweenSystem::Current().defaultEase();
}

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration) {
    // Refused before a record is made; the caller gets an empty handle, not an exception.
    if (!getter) {
        Log::Error("eng.Tween", "DOTween::To needs a getter");
        return {};
    }
    return TweenSystem::Current().MakeFloat(std::move(getter), std::move(setter), 0.0f, endValue, duration);
}

// The return type is qualified because inside the class the plain name means this method.
eng::Sequence DOTween::Sequence() {
    return TweenSystem::Current().MakeSequence();
}

int DOTween::Kill(const Object* target, bool complete) {
    return TweenSystem::Current().KillTarget(target, complete);
}

int DOTween::KillAll(bool complete) {
    return TweenSystem::Current().KillAll(complete);
}

} // namespace eng
