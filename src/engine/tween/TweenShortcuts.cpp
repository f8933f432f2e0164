/*
 * Translates typed calls on components into requests to the current tween system. The parameter
 * type of each shortcut fixes the property, which matters because the system later casts the
 * stored target back by property alone, without a check. End values are packed into the four-float
 * layout that the property expects. Start values are not read here but when the tween first plays,
 * except for DOFloat, which is given its own.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

Tween Make(TweenProperty property, const Object* target, TweenValue to, float duration) {
    return TweenSystem::Current().MakeTween(property, target, to, duration);
}
// Alpha properties read slot 3 alone, so the three zeros never reach a colour.
TweenValue Alpha(float a) {
    return {0.0f, 0.0f, 0.0f, a};
}

} // namespace

Tween DOMove(Transform* transform, Vector3 endValue, float duration) {
    return Make(TweenProperty::Position, transform, ToTweenValue(endValue), duration);
}

Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration) {
    return Make(TweenProperty::LocalPosition, transform, ToTweenValue(endValue), duration);
}

Tween DOLocalMoveX(Transform* transform, float endValue, float duration) {
    return Make(TweenProperty::LocalPositionX, transform, {endValue, 0.0f, 0.0f, 0.0f}, duration);
}

Tween DOLocalMoveY(Transform* transform, float endValue, float duration) {
    // The value sits in slot 1 because that is the slot written for y; slots 0, 2 and 3 are
    // ignored for this property.
    return Make(TweenProperty::LocalPositionY, transform, {0.0f, endValue, 0.0f, 0.0f}, duration);
}

Tween DOScale(Transform* transform, float endValue, float duration) {
    return DOScale(transform, Vector3{endValue, endValue, endValue}, duration);
}

Tween DOScale(Transform* transform, Vector3 endValue, float duration) {
    return Make(TweenProperty::LocalScale, transform, ToTweenValue(endValue), duration);
}

Tween DOColor(Graphic* graphic, Color endValue, float duration) {
    return Make(TweenProperty::GraphicColor, graphic, ToTweenValue(endValue), duration);
}

Tween DOFade(Graphic* graphic, float endValue, float duration) {
    return Make(TweenProperty::GraphicAlpha, graphic, Alpha(endValue), duration);
}

Tween DOColor(SpriteRenderer* renderer, Color endValue, float duration) {
    return Make(TweenProperty::SpriteColor, renderer, ToTweenValue(endValue), duration);
}

Tween DOFade(SpriteRenderer* renderer, float endValue, float duration) {
    return Make(TweenProperty::SpriteAlpha, renderer, Alpha(endValue), duration);
}

Tween DOFade(CanvasGroup* group, float endValue, float duration) {
    return Make(TweenProperty::CanvasGroupAlpha, group, Alpha(endValue), duration);
}

Tween DOFloat(float from, float to, float duration, std::function<void(float)> onValue) {
    // The empty getter makes `from` the start value; with a getter, the start would be read when
    // the tween begins.
    return TweenSystem::Current().MakeFloat({}, std::move(onValue), from, to, duration);
}

Tween DOPath(Transform* transform, std::span<const Vector3> waypoints, float duration, PathType type,
             PathMode /*mode*/, int resolution) {
    // The waypoints are copied during this call, so the caller's span need not outlive it. The
    // mode has a single value and is not passed on.
    return TweenSystem::Current().MakePath(TweenProperty::Path, transform, waypoints, duration, type,
                                           resolution);
}

Tween DOLocalPath(Transform* transform, std::span<const Vector3> waypoints, float duration, PathType type,
                  PathMode /*mode*/, int resolution) {
    return TweenSystem::Current().MakePath(TweenProperty::LocalPath, transform, waypoints, duration, type,
                                           resolution);
}

int DOKill(const Object* target, bool complete) {
    return TweenSystem::Current().KillTarget(target, complete);
}

} // namespace eng
