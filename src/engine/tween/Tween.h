#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class Object;

/// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType : std::uint8_t { Restart, Yoyo };

/// Handle of one tween (a value moving from its start to its end over a duration). Made by the shortcuts
/// (`DOMove`, `DOColor`…) and `DOTween::To`; owned by the tween system. Empty when default-made.
class Tween final : public TweenHandle<Tween> {
public:
    /// An empty handle (never active).
    Tween() = default;
    /// The handle of a record of the tween system (which makes them).
    explicit Tween(TweenId id) : TweenHandle(id) {}

    /// The curve of its progress (the system's default ease unless set).
    Tween& SetEase(Ease ease);
    /// Plays it `loops` times (-1 = until killed; 0 and 1 = once) before it completes.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Ties it to an object: it ends quietly when that object is destroyed and `DOKill(object)` kills it.
    /// Shortcut tweens are tied to what they move already; this is for `DOTween::To` and `DOFloat`.
    Tween& SetTarget(const Object* target);
};

} // namespace eng
