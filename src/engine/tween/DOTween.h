#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace eng {

class Object;

/// The tweening library's entry points for the current engine (its `TweenSystem`): settings, float
/// tweens through a getter and a setter, sequences, and killing. The per-target tweens are the shortcuts
/// of TweenShortcuts.h. A tween starts as soon as it is made; its handle is optional.
class DOTween {
public:
    /// Makes the tween system ready with the library's defaults (default ease out-quad).
    static void Init();
    /// Makes room for this many tweens and sequences at once (storage is made now; see TweenSystem).
    static void SetTweensCapacity(int tweens, int sequences);
    /// The ease new tweens get.
    static void SetDefaultEase(Ease ease);
    [[nodiscard]] static Ease DefaultEase();

    /// Tweens a float from `getter()` (read when it starts) to `endValue`, writing it through `setter`
    /// every frame. Has no target: tie it to an object with `SetTarget` when the setter uses one.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    /// A new empty sequence; fill it in this frame.
    [[nodiscard]] static eng::Sequence Sequence();

    /// Kills the running tweens whose target is `target` (not those inside sequences); returns how many.
    static int Kill(const Object* target, bool complete = false);
    /// Kills every running tween and sequence; returns how many.
    static int KillAll(bool complete = false);
};

} // namespace eng
