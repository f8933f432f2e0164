/*
 * Shows the heart-spending animation with one object that is made from the shared template,
 * hidden, and reused. Play moves it under the given parent, shows it and starts the animation;
 * OnPlay hides it again and runs the caller's callback. Without a usable object the callback runs
 * at once, so the caller's flow does not depend on the animation.
 */
#include "ui/DecreaseHeartManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/AnimationPlayer.h"
#include "ui/CommonResource.h"
#include "frame/Debug.h"

#include <utility>

void DecreaseHeartManager::Initialize() {
    if (_aniDecreaseHeart) {
        return; // made already
    }
    const ObjectTemplate& prefab = CommonResource::Instance()->prefabDecreaseHeart;
    if (!prefab.IsSet()) {
        Debug::LogError("prefabDecreaseHeart is empty: hearts are spent without the animation");
        return;
    }
    eng::SceneObject* object = prefab.Instantiate();
    eng::Animator* animator = object ? object->GetComponent<eng::Animator>() : nullptr;
    if (!animator) {
        Debug::LogError(
            "prefabDecreaseHeart has no animator on its root: hearts are spent without the animation");
        if (object) {
            // The instance is of no use without an animator, and nothing else keeps it, so it is
            // removed here.
            eng::Destroy(object);
        }
        return;
    }
    _aniDecreaseHeart = animator;
    // Hidden until Play needs it.
    animator->gameObject()->SetActive(false);
}

void DecreaseHeartManager::Play(eng::Transform* transParent_, eng::Vector2 vecPosi_,
                                std::function<void()> onPlay_) {
    _onPlay = std::move(onPlay_);
    // Play puts the object under the caller's parent, so it can be destroyed along with it.
    // Testing the template first avoids logging the missing template again on every Play.
    if (!_aniDecreaseHeart && CommonResource::Instance()->prefabDecreaseHeart.IsSet()) {
        Initialize(); // the object went with a parent that was destroyed
    }
    eng::Animator* animator = _aniDecreaseHeart.Get();
    // Still empty if the template is unset or Initialize failed.
    if (!animator) {
        OnPlay();
        return;
    }
    eng::Transform* transform = animator->gameObject()->transform();
    transform->SetParent(transParent_, false);
    transform->SetLocalPosition(eng::Vector3(vecPosi_.x, vecPosi_.y, 0.0f));
    // Shown again before the animation starts, since both Initialize and OnPlay leave it inactive.
    animator->gameObject()->SetActive(true);
    AnimationPlayer::PlayMecanim(animator, ANIMATION_STATE, &DecreaseHeartManager::OnPlay);
}

void DecreaseHeartManager::OnPlay() {
    // The object may be gone by now; the callback below runs all the same.
    if (eng::Animator* animator = _aniDecreaseHeart.Get()) {
        animator->gameObject()->SetActive(false);
    }
    if (_onPlay) {
        // The slot is emptied before the call, so the callback runs once and may itself call Play
        // with a new one.
        std::exchange(_onPlay, {})();
    }
}
