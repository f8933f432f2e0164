/*
 * Builds a timeline by sending each step to the `TweenSystem` under the sequence's id and the
 * added tween's id. Without a system a step does nothing, yet the chain goes on. The order of
 * calls matters, because `Append` and `Join` place an item relative to what was added before.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace eng {

// The 0 only fills the time parameter; the place is given by `End`.
Sequence& Sequence::Append(const Tween& tween) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SequenceAdd(_id, TweenSystem::SequencePlace::End, 0.0f, tween.id());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SequenceAdd(_id, TweenSystem::SequencePlace::WithLast, 0.0f, tween.id());
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SequenceAdd(_id, TweenSystem::SequencePlace::At, atSeconds, tween.id());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SequenceAppendInterval(_id, seconds);
    }
    return *this;
}

// The callback is taken by value and moved on, so a temporary is not copied; without a system it
// is dropped.
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SequenceAddCallback(_id, TweenSystem::SequencePlace::End, 0.0f, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (TweenSystem* system = TweenSystem::Find()) {
        system->SequenceAddCallback(_id, TweenSystem::SequencePlace::At, atSeconds, std::move(callback));
    }
    return *this;
}

} // namespace eng
