/*
 * Builds animators from clips made in code. Add gives an object a controller with one state per
 * clip, and Pop makes a clip that can be passed to it.
 */
#include "lobby/LobbyAnimation.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"

eng::Animator* LobbyAnimation::Add(eng::SceneObject* object_,
                                   std::initializer_list<eng::AnimationClipPtr> clips_) {
    auto controller = std::make_shared<eng::AnimatorController>();
    // This clip has no keys, so the idle state animates nothing.
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    for (const auto& clip : clips_) {
        // The clip's name becomes the state's name, so names within one call should differ from
        // each other and from "idle".
        controller->AddState(clip->name(), clip);
    }
    auto* animator = object_->AddComponent<eng::Animator>();
    animator->SetController(controller);
    return animator;
}

eng::AnimationClipPtr LobbyAnimation::Pop(const std::string& strName_, float nSeconds_) {
    // The times scale with the length: for 0.5 s the size goes from 0.2 at the start to 1.12 at
    // 0.3 s and settles at 1 at 0.5 s.
    return eng::AnimationClipBuilder(strName_)
        .Length(nSeconds_)
        .Scale("", {{0.0f, 0.2f}, {nSeconds_ * 0.6f, 1.12f}, {nSeconds_, 1.0f}})
        .Build();
}
