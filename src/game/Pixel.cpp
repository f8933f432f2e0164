/*
 * Animates one pixel on its two trips, out of the picture into a thumbnail and back home. On the
 * way out `Spread` bursts, `OnBurst` gathers, and the callback reports the arrival; on the way
 * back `ReturnToOriginalPosition` leads to `OnArriveHome`, which paints and hides. Each stage
 * starts when the tween before it completes. `SetTransparent` belongs before `Spread`, and
 * `SetHome` before the return.
 */
#include "game/Pixel.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "frame/Utility.h"
#include "game/PixelLobbyLink.h"
#include "sound/SoundManager.h"

#include <array>
#include <random>

namespace {

constexpr int BURST_RANGE = 200;
constexpr float BURST_SECONDS = 0.7f;
constexpr float FADE_IN_SECONDS = 0.15f;
constexpr float GATHER_SECONDS = 0.5f;
constexpr float RETURN_SECONDS = 0.7f;
constexpr float EARN_SECONDS = 0.5f;
constexpr float EARN_SCALE = 3.0f;

float RandomRange(float from_, float to_) {
    return std::uniform_real_distribution<float>(from_, to_)(Utility::Random());
}

// The distribution includes both ends, hence the −1: a call with −200 and 200 yields −200 to 199.
int RandomRangeInt(int from_, int toExclusive_) {
    return std::uniform_int_distribution<int>(from_, toExclusive_ - 1)(Utility::Random());
}

} // namespace

void Pixel::SetData(int nIndex_, eng::Color color_) {
    _nIndex = nIndex_;
    _nGroupIndex = -1;
    image->SetColor(color_);
    _colorOriginal = color_;
}

void Pixel::SetPosition(eng::Vector2 vecPosition_) {
    cachedTransform()->SetLocalPosition(vecPosition_);
}

eng::Color Pixel::GetColor() const {
    return image->color();
}

// The colour is taken from the image as it is now, so a second call while the pixel is still black
// would keep black as the colour to fade back to.
void Pixel::SetTransparent() {
    _colorOriginal = image->color();
    image->SetColor(eng::Color::Black());
}

void Pixel::Spread(int nIndex_, eng::Vector2 vecTarget_, std::function<void()> callback_) {
    _nSpreadIndex = nIndex_;
    _vecSpreadTarget = vecTarget_;
    _callbackSpead = std::move(callback_);
    eng::Transform* trans = cachedTransform();
    const eng::Vector3 offset(static_cast<float>(RandomRangeInt(-BURST_RANGE, BURST_RANGE)),
                              static_cast<float>(RandomRangeInt(-BURST_RANGE, BURST_RANGE)));
    // The burst starts at once for each pixel, while the fade from black is staggered: pixel 30
    // starts to regain its colour after 0.3 seconds.
    eng::DOLocalMove(trans, trans->localPosition() + offset, BURST_SECONDS)
        .SetEase(eng::Ease::OutQuart)
        .OnComplete([this] { OnBurst(); });
    eng::DOColor(image.Get(), _colorOriginal, FADE_IN_SECONDS)
        .SetDelay(static_cast<float>(_nSpreadIndex) * PIXEL_SPREDA_DELAY);
}

// The wait grows with the pixel's number, so a group streams into its thumbnail. Pixel 30 arrives
// after 0.7 + 0.3 + 0.5 = 1.5 seconds.
void Pixel::OnBurst() {
    eng::DOLocalMove(cachedTransform(), _vecSpreadTarget, GATHER_SECONDS)
        .SetEase(eng::Ease::InQuart)
        .SetDelay(static_cast<float>(_nSpreadIndex) * PIXEL_SPREDA_DELAY)
        .OnComplete([this] {
            // The member is emptied before the call, so the callback runs once per flight and may
            // itself start a new `Spread`.
            if (auto callback = std::exchange(_callbackSpead, {})) {
                callback();
            }
        });
}

void Pixel::ReturnToOriginalPosition() {
    eng::Transform* trans = cachedTransform();
    const eng::Vector3 current = trans->localPosition();
    // The middle point lies up to 200 to either side and up to 200 below the start, so the pixel
    // dips before it heads home.
    const std::array<eng::Vector3, 3> path{current,
                                           eng::Vector3(RandomRange(current.x - 200.0f, current.x + 200.0f),
                                                        RandomRange(current.y - 200.0f, current.y)),
                                           eng::Vector3(_vecHome)};
    eng::DOLocalPath(trans, path, RETURN_SECONDS, eng::PathType::CatmullRom, eng::PathMode::Sidescroller2D,
                     10)
        .SetEase(eng::Ease::InQuart)
        .OnComplete([this] { OnArriveHome(); });
}

void Pixel::OnArriveHome() {
    if (const auto& paint = PixelLobbyLink::Instance()->delegateReturnPixel) {
        paint(*this);
    }
    eng::DOFade(image.Get(), 0.0f, EARN_SECONDS).OnComplete([this] { Hide(); });
    eng::DOScale(cachedTransform(), cachedTransform()->localScale().x * EARN_SCALE, EARN_SECONDS);
    SoundManager::Instance()->sfx()->Play(E_SFX::pixel_earn);
}
