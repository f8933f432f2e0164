#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

/// Handle of a sequence: a timeline of tweens, intervals and callbacks that plays as one. Made with
/// `DOTween::Sequence()` and filled in the same frame (a sequence that has begun refuses more, logged).
/// A tween put in a sequence is driven by it: it starts when the timeline reaches it and is killed with
/// the sequence. A tween put in must not have begun and must not loop forever.
class Sequence final : public TweenHandle<Sequence> {
public:
    /// An empty handle (never active).
    Sequence() = default;
    /// The handle of a record of the tween system (which makes them).
    explicit Sequence(TweenId id) : TweenHandle(id) {}

    /// Adds a tween at the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Adds a tween that starts with the item added last.
    Sequence& Join(const Tween& tween);
    /// Adds a tween that starts at a time (seconds from the sequence's start).
    Sequence& Insert(float atSeconds, const Tween& tween);
    /// Adds a wait at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    /// Adds a callback at the end of the timeline (runs once, when the timeline reaches it).
    Sequence& AppendCallback(TweenCallback callback);
    /// Adds a callback at a time.
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);
};

} // namespace eng
