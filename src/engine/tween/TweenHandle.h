#pragma once

#include "engine/tween/TweenId.h"

#include <functional>

namespace eng {

/// What a tween or sequence calls when it completes.
using TweenCallback = std::function<void()>;

/// The controls shared by tween and sequence handles. A handle is a small value (index + generation):
/// copy it freely; once its tween has ended it reads as not active and every call on it does nothing.
/// Setters return the handle so that calls chain: `DOMove(t, p, 0.5f).SetDelay(0.1f).OnComplete(f)`.
template <typename Self> class TweenHandle {
public:
    /// True until it ends (completes, is killed or its target is destroyed); false for an empty handle.
    [[nodiscard]] bool IsActive() const;
    /// Active and not paused (a tween waiting out its delay is playing).
    [[nodiscard]] bool IsPlaying() const;
    /// Stops it at once; with `complete` it first jumps to its end and runs its completion callback.
    /// A tween inside a sequence is controlled by its sequence and refuses (logged).
    void Kill(bool complete = false) const;
    /// Holds it where it is, and lets it go on.
    Self& Pause();
    Self& Play();
    /// Seconds to wait before it starts; its start value is read when the wait is over.
    Self& SetDelay(float seconds);
    /// With true it runs on unscaled frame time (it keeps going while the time scale is 0).
    Self& SetUpdate(bool ignoreTimeScale);
    /// Called once when it completes, then dropped; not called when it is killed without completing or
    /// loses its target. Replaces an earlier callback.
    Self& OnComplete(TweenCallback callback);

    /// What it names in the tween system.
    [[nodiscard]] TweenId id() const { return _id; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : _id(id) {}

    TweenId _id;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace eng
