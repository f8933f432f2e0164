/*
 * Puts an animation between the start and the end of showing and hiding. Show and Hide raise the
 * input cover and call Play, which later runs OnShow or OnHide; these lower the cover and hand
 * over to the base callbacks.
 */
#include "popups/AnimatorPopup.h"

#include "engine/animation/Animator.h"
#include "frame/AnimationPlayer.h"
#include "frame/BindRef.h"
#include "popups/CoverManager.h"

void AnimatorPopup::Show() {
    ShowState();
    // The cover goes up at once; its picture would only follow a slow animation.
    CoverManager::Instance()->ShowDelay(CoverManager::E_Type::POPUP_ANIMATION, false);
    Play(POPUP_SHOW_ANIMATION_NAME, &AnimatorPopup::OnShow);
}

void AnimatorPopup::OnShow() {
    CoverManager::Instance()->Hide(CoverManager::E_Type::POPUP_ANIMATION);
    FireOnShow();
}

void AnimatorPopup::Hide() {
    if (IsHide()) {
        return;
    }
    // Cleared before the animation starts, so a second Hide during it returns at IsHide.
    bNowShow = false;
    CoverManager::Instance()->ShowImmediately(CoverManager::E_Type::POPUP_ANIMATION, false);
    Play(POPUP_HIDE_ANIMATION_NAME, &AnimatorPopup::OnHide);
}

void AnimatorPopup::OnHide() {
    // A hide that skips the animation ends whatever was playing.
    ++_nPlay;
    CoverManager::Instance()->Hide(CoverManager::E_Type::POPUP_ANIMATION);
    AbstractPopup::OnHide();
}

void AnimatorPopup::Play(const char* strState_, void (AnimatorPopup::*onDone_)()) {
    const int play = ++_nPlay;
    if (!animatorRoot) {
        StartRoutine(CoNextFrame(play, onDone_));
        return;
    }
    AnimationPlayer::PlayMecanim(animatorRoot.Get(), strState_,
                                 BindRef(this, [play, onDone_](AnimatorPopup& self_) {
                                     // If a show is play 1 and a hide starts before it ends as
                                     // play 2, the show's completion compares 2 with 1 and skips
                                     // OnShow; the hide's completion matches and lowers the cover.
                                     if (self_._nPlay == play) {
                                         (self_.*onDone_)();
                                     }
                                 }));
}

eng::Routine AnimatorPopup::CoNextFrame(int nPlay_, void (AnimatorPopup::*onDone_)()) {
    co_await eng::NextFrame{};
    if (_nPlay == nPlay_) {
        (this->*onDone_)();
    }
}
