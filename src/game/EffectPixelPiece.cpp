/*
 * Recolours and restarts one particle burst, then hides the effect once the player reports it
 * finished.
 */
#include "game/EffectPixelPiece.h"

#include "engine/animation/ParticleSystem.h"
#include "frame/AnimationPlayer.h"

void EffectPixelPiece::Show(eng::Color color_) {
    EffectBase::Show();
    particle->SetStartColor(color_);
    particle->Clear();
    particle->Play();
    AnimationPlayer::PlayParticleSystem(particle.Get(), [this] { Hide(); });
}
