#pragma once

#include "engine/core/Ref.h"
#include "popups/AbstractPopup.h"

namespace eng {
class Animator;
}

/// A popup with an open and a close animation. While either plays, the input cover holds input for
/// `POPUP_ANIMATION` (so the back key and taps wait); without an animator each takes one frame.
class AnimatorPopup : public AbstractPopup {
public:
    static constexpr const char* POPUP_SHOW_ANIMATION_NAME = "popup_animator_show";
    static constexpr const char* POPUP_HIDE_ANIMATION_NAME = "popup_animator_hide";

    /// May be empty.
    eng::Ref<eng::Animator> animatorRoot;

    void Show() override;
    void OnShow() override;
    void Hide() override;
    void OnHide() override;

private:
    /// Plays a state (or waits a frame without an animator), then runs `onDone_` if no later play
    /// replaced this one.
    void Play(const char* strState_, void (AnimatorPopup::*onDone_)());
    eng::Routine CoNextFrame(int nPlay_, void (AnimatorPopup::*onDone_)());

    /// Counts plays, so the completion of a replaced animation does nothing.
    int _nPlay = 0;
};
