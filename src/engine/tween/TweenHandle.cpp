/*
 * Holds the controls that tweens and sequences share, each passing the handle's id to the
 * `TweenSystem`. The system is looked up on each call, so a handle may outlive it: queries then
 * answer false and changes do nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace eng {

template <typename Self> bool TweenHandle<Self>::IsActive() const {
    const TweenSystem* system = TweenSystem::Find();
    return system && system->IsActive(_id);
}

template <typename Self> bool TweenHandle<Self>::IsPlaying() const {
    const TweenSystem* system = TweenSystem::Find();
    return system && system->IsPlaying(_id);
}

// Const because only the system's record changes; the handle keeps its id.
template <typename Self> void TweenHandle<Self>::Kill(bool complete) const {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->Kill(_id, complete);
    }
}

// Returns the derived handle, not this base, so that `Pause().SetEase(...)` compiles on a tween.
template <typename Self> Self& TweenHandle<Self>::Pause() {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetPaused(_id, true);
    }
    return self();
}

template <typename Self> Self& TweenHandle<Self>::Play() {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetPaused(_id, false);
    }
    return self();
}

template <typename Self> Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetDelay(_id, seconds);
    }
    return self();
}

template <typename Self> Self& TweenHandle<Self>::SetUpdate(bool ignoreTimeScale) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetIgnoreTimeScale(_id, ignoreTimeScale);
    }
    return self();
}

template <typename Self> Self& TweenHandle<Self>::OnComplete(TweenCallback callback) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SetOnComplete(_id, std::move(callback));
    }
    return self();
}

// The method bodies are visible only here, so other sources link against these two instantiations.
// A further handle type needs its own line.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

} // namespace eng
