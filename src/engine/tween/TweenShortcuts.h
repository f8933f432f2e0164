#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

#include <functional>
#include <span>

// The tween shortcuts: one call starts a tween of a component's property towards an end value over a
// duration in seconds (scaled frame time, the default ease). The tween targets that component: it ends
// quietly when the component is destroyed and `DOKill(component)` kills it. A null target is logged and
// gives an empty tween. Starting is the point, so the returned handle may be dropped.

namespace eng {

class CanvasGroup;
class Graphic;
class Object;
class SpriteRenderer;
class Transform;

/// Moves the world position (x, y and z).
Tween DOMove(Transform* transform, Vector3 endValue, float duration);
/// Moves the local position (x, y and z).
Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration);
/// Moves the local x only.
Tween DOLocalMoveX(Transform* transform, float endValue, float duration);
/// Moves the local y only.
Tween DOLocalMoveY(Transform* transform, float endValue, float duration);
/// Scales the local scale to the same value on every axis.
Tween DOScale(Transform* transform, float endValue, float duration);
/// Scales the local scale to a vector.
Tween DOScale(Transform* transform, Vector3 endValue, float duration);

/// Changes an interface element's colour (Image, Text…).
Tween DOColor(Graphic* graphic, Color endValue, float duration);
/// Changes an interface element's alpha only.
Tween DOFade(Graphic* graphic, float endValue, float duration);
/// Changes a sprite renderer's colour.
Tween DOColor(SpriteRenderer* renderer, Color endValue, float duration);
/// Changes a sprite renderer's alpha only.
Tween DOFade(SpriteRenderer* renderer, float endValue, float duration);
/// Changes a canvas group's alpha.
Tween DOFade(CanvasGroup* group, float endValue, float duration);

/// Runs a float from `from` to `to`, handing each frame's value to `onValue` (no target: see SetTarget).
Tween DOFloat(float from, float to, float duration, std::function<void(float)> onValue);

/// Moves the world position along a path from where it is through the waypoints (x and y; z and the
/// orientation stay). A first waypoint equal to the position is skipped. `resolution` = points measured
/// per segment for an even speed.
Tween DOPath(Transform* transform, std::span<const Vector3> waypoints, float duration,
             PathType type = PathType::CatmullRom, PathMode mode = PathMode::Sidescroller2D,
             int resolution = 10);
/// The same along a path of local positions.
Tween DOLocalPath(Transform* transform, std::span<const Vector3> waypoints, float duration,
                  PathType type = PathType::CatmullRom, PathMode mode = PathMode::Sidescroller2D,
                  int resolution = 10);

/// Kills the running tweens that target `target` (not those inside sequences); returns how many.
int DOKill(const Object* target, bool complete = false);

} // namespace eng
