/*
 * Turns the column number of an animation event into a tap effect at that column's picture, and
 * does nothing when the number, the place, the effect manager or the picture rules it out.
 */
#include "lobby/AnimEventSkinEffect.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "frame/ContainerRouting.h"
#include "game/EffectManager.h"

void AnimEventSkinEffect::PlaySkinEffect(int n_) {
    // The negative test has to come before the index is cast to std::size_t, where -1 would become
    // a huge number.
    if (n_ < 0 || n_ >= static_cast<int>(arrImagePreview.size()) ||
        ContainerRouting::Instance()->ePlace != E_Place::SKIN || !EffectManager::HasInstance()) {
        return;
    }
    const eng::Image* image = arrImagePreview[static_cast<std::size_t>(n_)].Get();
    if (!image) {
        return;
    }
    const eng::Vector3 position = image->transform()->position();
    EffectManager::Instance()->ButtonSkin({position.x, position.y});
}
