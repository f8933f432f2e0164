/*
 * Tints and restarts one particle system per show, with hiding left to the player's callback.
 */
#include "game/EffectButtonSkin.h"

#include "data/UserInfo.h"
#include "engine/animation/ParticleSystem.h"
#include "frame/AnimationPlayer.h"
#include "ui/CommonResource.h"

void EffectButtonSkin::Show() {
    EffectBase::Show();
    // When no skin is found, the particles keep their previous start colour.
    if (const ButtonSkinInfo* skin =
            CommonResource::Instance()->GetButtonSkin(UserInfo::Instance()->buttonSkin().currentSkin)) {
        particle->SetStartColor(skin->skinArt.particleColor);
    }
    particle->Clear();
    particle->Play();
    AnimationPlayer::PlayParticleSystem(particle.Get(), [this] { Hide(); });
}
