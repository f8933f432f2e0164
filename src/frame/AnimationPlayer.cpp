/*
 * Starts playback on a target, then leaves a coroutine on the NexoSDK object to poll it once a
 * frame until it stops, when the callback runs. The raw pointer passed in becomes an eng::Ref
 * inside the coroutine, so the loops test it again after each frame. Playback is started before
 * its wait, because a target that isn't playing counts as finished. A null target still gets its
 * callback.
 */
#include "frame/AnimationPlayer.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "frame/NexoSDK.h"

void AnimationPlayer::PlayMecanim(eng::Animator* animator_, const std::string& strAnimName_) {
    if (!animator_ || !animator_->gameObject()->activeInHierarchy()) {
        return;
    }
    // StopMecanim leaves the animator disabled, and CoWaitState takes a disabled animator as
    // finished, so it must be enabled before a wait begins.
    animator_->SetEnabled(true);
    animator_->Play(strAnimName_, -1, 0.0f);
}

eng::RoutineHandle AnimationPlayer::PlayMecanim(eng::Animator* animator_, const std::string& strAnimName_,
                                                Callback onComplete_) {
    PlayMecanim(animator_, strAnimName_);
    return NexoSDK::Instance()->StartCoroutine(CoWaitState(animator_, std::move(onComplete_)));
}

eng::Routine AnimationPlayer::CoWaitState(eng::Ref<eng::Animator> animator, Callback onComplete) {
    // Puts the first check a frame after Play, so the callback can't run before PlayMecanim
    // returns, even for a null or inactive animator.
    co_await eng::NextFrame{};
    // A stopped animator stands still: waiting on it would keep the completion for ever.
    while (animator && animator->isActiveAndEnabled() &&
           animator->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1.0f) {
        co_await eng::NextFrame{};
    }
    if (onComplete) {
        onComplete();
    }
}

void AnimationPlayer::StopMecanim(eng::Animator* animator_) {
    if (animator_) {
        animator_->SetEnabled(false);
    }
}

float AnimationPlayer::GetAnimatorTime(eng::Animator* animator_) {
    if (!animator_) {
        return 0.0f;
    }
    // Not clamped here: a 2-second clip at normalized time 0.25 gives 0.5, and at 1.5 gives 3.
    return animator_->GetCurrentClipLength(0) * animator_->GetCurrentAnimatorStateInfo(0).normalizedTime;
}

void AnimationPlayer::PlayLegacy(eng::Animation* animation_, const std::string& strAnimName_) {
    if (animation_) {
        animation_->Play(strAnimName_);
    }
}

void AnimationPlayer::PlayLegacy(eng::Animation* animation_, const std::string& strAnimName_,
                                 Callback onComplete_) {
    PlayLegacy(animation_, strAnimName_);
    NexoSDK::Instance()->StartCoroutine(CoWaitLegacy(animation_, std::move(onComplete_)));
}

eng::Routine AnimationPlayer::CoWaitLegacy(eng::Ref<eng::Animation> animation, Callback onComplete) {
    // Unlike CoWaitState, this checks before waiting, so a clip that never started completes
    // without a frame's delay.
    while (animation && animation->IsPlaying()) {
        co_await eng::NextFrame{};
    }
    if (onComplete) {
        onComplete();
    }
}

void AnimationPlayer::PlayParticleSystem(eng::ParticleSystem* ps_, Callback onComplete_) {
    if (ps_) {
        // Activation has to precede the wait: CoWaitParticles would find an inactive system not
        // alive and complete at once.
        ps_->gameObject()->SetActive(true);
    }
    NexoSDK::Instance()->StartCoroutine(CoWaitParticles(ps_, std::move(onComplete_)));
}

eng::Routine AnimationPlayer::CoWaitParticles(eng::Ref<eng::ParticleSystem> ps, Callback onComplete) {
    while (ps && ps->IsAlive()) {
        co_await eng::NextFrame{};
    }
    if (onComplete) {
        onComplete();
    }
}
