/*
 * Flies a streak through chained tweens: a quick shrink, a curved flight, then a landing that
 * fades it out and hides it. Each stage starts when the one before completes. The effect must be
 * placed before it is shown, since the path begins at its current position, and the target must
 * stay alive until arrival.
 */
#include "game/EffectCollectLine.h"

#include "engine/animation/TrailRenderer.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "frame/Utility.h"
#include "game/ICollectTarget.h"

#include <algorithm>
#include <array>
#include <random>

namespace {

// Shrink, flight and landing add up to 0.1 + 0.6 + 0.15 = 0.85 seconds from showing to hiding.
constexpr float START_SCALE = 3.5f;
constexpr float SHRINK_SECONDS = 0.1f;
constexpr float FLIGHT_SECONDS = 0.6f;
constexpr float FLIGHT_END_SCALE = 0.5f;
constexpr float LAND_SECONDS = 0.15f;
constexpr float LAND_SCALE = 1.1f;
constexpr float TRAIL_END_ALPHA = 0.2f;
constexpr int TRAIL_WAIT_FRAMES = 2;

} // namespace

void EffectCollectLine::Show(int nIndex_, eng::Color color_, ICollectTarget& target_) {
    EffectBase::Show();
    _nIndex = nIndex_;
    _target = &target_;
    // Also replaces the zero alpha that the fade of an earlier landing left on a reused streak.
    image->SetColor(color_);
    trailRenderer->startColor = color_;
    trailRenderer->endColor = eng::Color(color_.r, color_.g, color_.b, TRAIL_END_ALPHA);
    // The trail starts afresh at the tile, not where the streak last landed: off now, on two frames later.
    trailRenderer->emitting = false;
    trailRenderer->Clear();
    _nTrailWaitFrames = TRAIL_WAIT_FRAMES;

    eng::Transform* trans = cachedTransform();
    const eng::Vector3 start = trans->position();
    const eng::Vector2 goal = _target->GetPixelPosition(_nIndex);
    // The distribution needs its lower bound first, and either value can be the smaller: start x
    // -3 and goal x 1 give the range -2 to 1.
    const float from = std::min(goal.x, (start.x - goal.x) * 0.5f);
    const float to = std::max(goal.x, (start.x - goal.x) * 0.5f);
    const float middleX = std::uniform_real_distribution<float>(from, to)(Utility::Random());
    _vecPath = {start, eng::Vector3(middleX, start.y), eng::Vector3(goal)};

    trans->SetLocalScale({START_SCALE, START_SCALE, 1.0f});
    eng::DOScale(trans, 1.0f, SHRINK_SECONDS).OnComplete([this] {
        eng::Transform* moving = cachedTransform();
        eng::DOPath(moving, _vecPath, FLIGHT_SECONDS, eng::PathType::CatmullRom,
                    eng::PathMode::Sidescroller2D, 10)
            .SetEase(eng::Ease::InQuart)
            .OnComplete([this] { OnArrive(); });
        eng::DOScale(moving, FLIGHT_END_SCALE, FLIGHT_SECONDS).SetEase(eng::Ease::InQuart);
    });
}

void EffectCollectLine::Update() {
    // Counts 2, 1, 0 over two updates and then rests at 0, so emission is switched on once per
    // show.
    if (_nTrailWaitFrames > 0 && --_nTrailWaitFrames == 0) {
        trailRenderer->emitting = true;
    }
}

void EffectCollectLine::OnArrive() {
    // The target hears of the arrival before the fade, not after it.
    _target->OnCollect(_nIndex);
    eng::DOFade(image.Get(), 0.0f, LAND_SECONDS).OnComplete([this] { Hide(); });
    eng::DOScale(cachedTransform(), LAND_SCALE, LAND_SECONDS);
}
