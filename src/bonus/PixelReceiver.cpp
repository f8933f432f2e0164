/*
 * Moves and resizes the catcher of the bonus stage. PlaceCenter resets it, then Update asks
 * delegateGetMode each frame whether to ignore input, wait for a first press or follow the pointer
 * and keys. The first press goes out through delegateOnDown, where the stage changes the mode. The
 * wide size comes separately, from the reward callback, and lasts until the next PlaceCenter.
 */
#include "bonus/PixelReceiver.h"

#include "bonus/RewardedAdLink.h"
#include "data/PlayerPrefsManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/BindRef.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<eng::KeyCode, 3> LEFT_KEYS{eng::KeyCode::LeftArrow, eng::KeyCode::A,
                                                eng::KeyCode::GamepadDpadLeft};
constexpr std::array<eng::KeyCode, 3> RIGHT_KEYS{eng::KeyCode::RightArrow, eng::KeyCode::D,
                                                 eng::KeyCode::GamepadDpadRight};

template <std::size_t N> bool AnyHeld(const std::array<eng::KeyCode, N>& keys_) {
    return std::any_of(keys_.begin(), keys_.end(),
                       [](eng::KeyCode key_) { return eng::Input::GetKey(key_); });
}

template <std::size_t N> bool AnyDown(const std::array<eng::KeyCode, N>& keys_) {
    return std::any_of(keys_.begin(), keys_.end(),
                       [](eng::KeyCode key_) { return eng::Input::GetKeyDown(key_); });
}

} // namespace

void PixelReceiver::Awake() {
    buttonWide->AddListener(BindRef(this, &PixelReceiver::OnClickWide));
}

bool PixelReceiver::isWideOffered() const {
    return buttonWide->gameObject()->activeSelf();
}

void PixelReceiver::PlaceCenter() {
    // The stored flag is 0 until the first stage has been prepared, so that stage shows no offer
    // and later ones do.
    if (PlayerPrefsManager::GetInt(PlayerPrefsManager::PIXEL_SHOWER_INIT) == 0) {
        PlayerPrefsManager::SetInt(PlayerPrefsManager::PIXEL_SHOWER_INIT, 1);
        buttonWide->gameObject()->SetActive(false);
    } else {
        buttonWide->gameObject()->SetActive(true);
        aniWide->Play("wide_offer");
    }
    transform()->SetLocalPosition({0, HOME_Y});
    _bDrag = false;
    _bWide = false;
    SetSize(SIZE);
}

void PixelReceiver::OnClickWide() {
    RewardedAdLink::Instance()->ShowRewardAD(AD_PLACEMENT, BindRef(this, &PixelReceiver::OnReward));
}

void PixelReceiver::OnReward() {
    buttonWide->gameObject()->SetActive(false);
    _bWide = true;
    SetSize(SIZE_WIDE);
}

// Image and collider change together, so what is drawn matches what catches.
void PixelReceiver::SetSize(eng::Vector2 size_) {
    image->transform()->SetSizeDelta(size_);
    collider->size = size_;
}

// Gives the same space as localPosition and the limits, so MoveTo can take x unchanged.
eng::Vector2 PixelReceiver::PointerLocal() const {
    const eng::Vector2 canvas = eng::Screen::ScreenToCanvas(eng::Input::mousePosition());
    return transform()->parent()->InverseTransformPoint(canvas);
}

// Opposite keys cancel: with both sides held the result is 1 - 1 = 0.
int PixelReceiver::KeyDirection() {
    return (AnyHeld(RIGHT_KEYS) ? 1 : 0) - (AnyHeld(LEFT_KEYS) ? 1 : 0);
}

bool PixelReceiver::AnyKeyDown() {
    return AnyDown(LEFT_KEYS) || AnyDown(RIGHT_KEYS);
}

void PixelReceiver::OnPress() {
    buttonWide->gameObject()->SetActive(false);
    if (delegateOnDown) {
        delegateOnDown();
    }
}

void PixelReceiver::MoveTo(float nX_) {
    // The limits hold the catcher's position, not its edges, so they are the same for both widths.
    const float x = std::clamp(nX_, nLimitLeftX, nLimitRightX);
    transform()->SetLocalPosition({x, HOME_Y});
}

void PixelReceiver::Update() {
    const E_Mode mode = delegateGetMode ? delegateGetMode() : E_Mode::NONE;
    if (mode == E_Mode::WAIT_PRESS) {
        if (eng::Input::GetMouseButtonDown(0)) {
            // With the limit at -453, a press at y -452 is ignored and one at -460 starts the
            // stage.
            if (PointerLocal().y > PRESS_LIMIT_Y) {
                return;
            }
            OnPress();
        } else if (AnyKeyDown()) {
            OnPress();
        } else {
            return;
        }
    } else if (mode != E_Mode::DRAG) {
        return;
    }

    // A starting press falls through to here, so it also begins the drag in the same frame. While
    // dragging is allowed, a press at any height counts.
    if (eng::Input::GetMouseButtonDown(0)) {
        _bDrag = true;
    }
    if (eng::Input::GetMouseButtonUp(0)) {
        _bDrag = false;
    }
    // A release during a pause is not seen above, so _bDrag can be stale; the button itself is
    // checked too.
    if (_bDrag && eng::Input::GetMouseButton(0)) {
        MoveTo(PointerLocal().x);
    } else if (const int direction = KeyDirection(); direction != 0) {
        // Scaled by frame time: at 900 units a second, a 0.02 s frame moves 18 units.
        MoveTo(transform()->localPosition().x +
               static_cast<float>(direction) * KEY_SPEED * eng::Time::deltaTime());
    }
}
