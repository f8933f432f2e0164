/*
 * Builds the effects' object trees in code. Each function returns a template whose builder makes a
 * root node under the given parent, adds the effect component and fills in the references that the
 * effect drives later. The builders capture nothing, so a template carries no state from one
 * instance to the next. Clips are tied to the effects by name and to child nodes by path, so a
 * rename has to be made on both sides.
 */
#include "game/EffectView.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/EffectButtonSkin.h"
#include "game/EffectCollectLine.h"
#include "game/EffectPixelPiece.h"
#include "game/EffectTakeGoods.h"
#include "game/EffectTakeShower.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"

namespace {

// Gives the object a controller of its own, with an idle state and one state per clip. A state
// takes its clip's name, which is the name the effects pass to AnimationPlayer.
eng::Animator* AddAnimator(eng::SceneObject* object_, std::initializer_list<eng::AnimationClipPtr> clips_) {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("idle", eng::AnimationClipBuilder("idle").Length(1).Build());
    for (const auto& clip : clips_) {
        controller->AddState(clip->name(), clip);
    }
    auto* animator = object_->AddComponent<eng::Animator>();
    animator->SetController(controller);
    return animator;
}

// Sets up a one-shot burst: looping is off and the steady rate is zero, so the pieces come from
// the burst count alone. Speed and size are upper bounds from which the lower ones follow; a speed
// of 420 gives 210 to 420, and a size of 18 gives 10.8 to 18.
eng::ParticleSystem* Burst(eng::SceneObject* object_, int nCount_, float nSpeed_, float nSize_) {
    auto* particle = object_->AddComponent<eng::ParticleSystem>();
    particle->loop = false;
    // Playback waits for the effect's Show, because the start colour is known only then.
    particle->playOnAwake = false;
    particle->duration = 0.1f;
    particle->burstCount = nCount_;
    particle->rateOverTime = 0.0f;
    particle->startLifetime = {0.35f, 0.6f};
    particle->startSpeed = {nSpeed_ * 0.5f, nSpeed_};
    particle->startSize = {nSize_ * 0.6f, nSize_};
    particle->endSizeMultiplier = 0.3f;
    particle->spread = 360.0f;
    particle->gravity = 400.0f;
    // In world space, pieces already in flight do not follow the object if it moves.
    particle->simulationSpace = eng::ParticleSpace::World;
    particle->colorOverLifetimeEnd = eng::Color(1, 1, 1, 0);
    return particle;
}

} // namespace

ObjectTemplate EffectView::CollectLine() {
    return ObjectTemplate::Of<EffectCollectLine>("EffectCollectLine", [](eng::Transform* parent_) {
        eng::SceneObject* root = UiFactory::Node("EffectCollectLine", parent_, {0, 0}, {16, 16});
        auto* effect = root->AddComponent<EffectCollectLine>();
        auto* trail = root->AddComponent<eng::TrailRenderer>();
        trail->startWidth = 14.0f;
        trail->endWidth = 2.0f;
        trail->time = 0.25f;
        trail->minVertexDistance = 4.0f;
        effect->trailRenderer = trail;
        // The glow is 22 units wide around a 16-unit square, which leaves a half-transparent rim
        // of 3 units on each side.
        UiFactory::Picture("Glow", root->transform(), art::UiSprites::PlainRect(), {0, 0}, {22, 22},
                           eng::Color(1, 1, 1, 0.5f))
            ->raycastTarget = false;
        eng::Image* image =
            UiFactory::Picture("Square", root->transform(), art::UiSprites::PlainRect(), {0, 0}, {16, 16});
        image->raycastTarget = false;
        effect->image = image;
        return effect;
    });
}

ObjectTemplate EffectView::TakeGoods() {
    return ObjectTemplate::Of<EffectTakeGoods>("EffectTakeGoods", [](eng::Transform* parent_) {
        eng::SceneObject* root = UiFactory::Node("EffectTakeGoods", parent_, {0, 0}, {64, 64});
        auto* effect = root->AddComponent<EffectTakeGoods>();
        // Returns the scene object rather than the image, because the effect switches whole
        // objects on and off by kind.
        auto icon = [&](const char* strName_, art::E_Icon eIcon_, eng::Vector2 position_, float nSize_) {
            eng::Image* image = UiFactory::Picture(strName_, root->transform(), art::Icons::Get(eIcon_),
                                                   position_, {nSize_, nSize_});
            image->raycastTarget = false;
            return image->gameObject();
        };
        effect->goCoin = icon("Coin", art::E_Icon::Coin, {0, 0}, 64);
        // Centred at 22 with a width of 34, the badge spans 5 to 39 across, so it covers the
        // coin's corner and sticks out past its edge at 32.
        effect->goCoinAD = icon("CoinAD", art::E_Icon::Ad, {22, -20}, 34);
        effect->goHeart = icon("Heart", art::E_Icon::Heart, {0, 0}, 64);
        eng::Image* ring =
            UiFactory::Picture("Circle", root->transform(), art::Icons::Get(art::E_Icon::SelectionFrame),
                               {0, 0}, {72, 72}, art::Theme::COIN);
        ring->raycastTarget = false;
        // The animator sits on the ring itself, so the empty path addresses the ring. It grows
        // from 0.4 to 1.6 of its 72 units, about 29 to 115, while fading out.
        // EffectTakeGoods::OnLand plays this clip by name.
        effect->aniCircle = AddAnimator(ring->gameObject(), {eng::AnimationClipBuilder("take_goods")
                                                                 .Length(0.35f)
                                                                 .Scale("", {{0.0f, 0.4f}, {0.35f, 1.6f}})
                                                                 .Alpha("", {{0.0f, 1.0f}, {0.35f, 0.0f}})
                                                                 .Build()});
        return effect;
    });
}

ObjectTemplate EffectView::ButtonSkin() {
    return ObjectTemplate::Of<EffectButtonSkin>("EffectButtonSkin", [](eng::Transform* parent_) {
        eng::SceneObject* root = UiFactory::Node("EffectButtonSkin", parent_, {0, 0}, {0, 0});
        auto* effect = root->AddComponent<EffectButtonSkin>();
        effect->particle = Burst(root, 18, 420.0f, 18.0f);
        effect->particle->sprite = art::Icons::Get(art::E_Icon::Star);
        return effect;
    });
}

ObjectTemplate EffectView::PixelPiece() {
    return ObjectTemplate::Of<EffectPixelPiece>("EffectPixelPiece", [](eng::Transform* parent_) {
        eng::SceneObject* root = UiFactory::Node("EffectPixelPiece", parent_, {0, 0}, {0, 0});
        auto* effect = root->AddComponent<EffectPixelPiece>();
        // No sprite is assigned here, unlike the star burst above, so the pieces keep the particle
        // system's default look.
        effect->particle = Burst(root, 12, 300.0f, 12.0f);
        return effect;
    });
}

ObjectTemplate EffectView::TakeShower() {
    return ObjectTemplate::Of<EffectTakeShower>("EffectTakeShower", [](eng::Transform* parent_) {
        eng::SceneObject* root = UiFactory::Node("EffectTakeShower", parent_, {0, 0}, {120, 60});
        auto* effect = root->AddComponent<EffectTakeShower>();
        // The clips rise a child: the root keeps the catch point the manager places it at.
        eng::Transform* body = UiFactory::Node("Body", root->transform(), {0, 0}, {120, 60})->transform();
        UiFactory::Picture("Coin", body, art::Icons::Get(art::E_Icon::Coin), {-24, 0}, {48, 48})
            ->raycastTarget = false;
        // This text is only a starting value; the event at the start of each clip sets the right
        // one.
        UiFactory::NumberLabel("Amount", body, "+1", art::Theme::FONT_BODY, art::Theme::TEXT_LIGHT, {26, 0},
                               {70, 50});
        // Makes one clip for either outcome. The colour track keeps the given colour and takes its
        // alpha to zero, so the label fades in step with the coin. The event keeps the bare text
        // pointer, so the text must outlive the clip, as the string literals passed below do.
        auto rise = [](const char* strName_, const char* strText_, eng::Color color_) {
            return eng::AnimationClipBuilder(strName_)
                .Length(0.6f)
                .LocalPosition("Body", {{0.0f, {0, 0, 0}}, {0.6f, {0, 60, 0}}})
                .Color("Body/Amount",
                       {{0.0f, color_}, {0.6f, eng::Color(color_.r, color_.g, color_.b, 0.0f)}})
                .Alpha("Body/Coin", {{0.0f, 1.0f}, {0.6f, 0.0f}})
                .Event(0.0f,
                       [strText_](eng::SceneObject& object_) {
                           // One label serves both clips, so the text is set on each play;
                           // otherwise a reused effect could show the previous outcome. The path
                           // must match the node names given above.
                           if (auto* label = object_.transform()
                                                 ->Find("Body/Amount")
                                                 ->gameObject()
                                                 ->GetComponent<eng::Text>()) {
                               label->SetText(strText_);
                           }
                       })
                .Build();
        };
        // The animator goes on the root because the clip paths start at its child Body.
        effect->animator = AddAnimator(root, {rise("pixelshower_coin", "+1", art::Theme::POSITIVE),
                                              rise("pixelshower_coin_minus", "-1", art::Theme::WARNING)});
        return effect;
    });
}
