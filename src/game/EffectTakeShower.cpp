/*
 * Plays the clip for a won or lost coin by name and hides when it ends.
 */
#include "game/EffectTakeShower.h"

#include "engine/animation/Animator.h"
#include "frame/AnimationPlayer.h"

void EffectTakeShower::Show(bool bTakeCoin_) {
    EffectBase::Show();
    AnimationPlayer::PlayMecanim(animator.Get(), bTakeCoin_ ? "pixelshower_coin" : "pixelshower_coin_minus",
                                 [this] { Hide(); });
}
