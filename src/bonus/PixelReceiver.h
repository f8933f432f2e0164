#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>

namespace eng {
class Animator;
class BoxCollider2D;
class Button;
class Image;
} // namespace eng

/// The catcher the player drags along the bottom of the bonus stage. The first press in the bottom band
/// starts the stage; the catcher then follows the pointer's x within the stage's limits. From the second
/// stage on it offers, until that first press, a rewarded advertisement that makes it three times as wide
/// for the stage. On the desktop it also follows the mouse while its button is held, the arrow keys and
/// A/D, and a controller's d-pad or left stick; the first of those in READY starts the stage like a press.
class PixelReceiver : public eng::Behaviour {
public:
    using DelegateOnDown = std::function<void()>;
    /// What the stage lets the catcher do now.
    enum class E_Mode { NONE = 0, WAIT_PRESS = 1, DRAG = 2 };
    using DelegateGetMode = std::function<E_Mode()>;

    static constexpr float HOME_Y = -451.0f;
    /// Presses above this local height do not start the stage.
    static constexpr float PRESS_LIMIT_Y = -453.0f;
    static constexpr eng::Vector2 SIZE{80.0f, 50.0f};
    static constexpr eng::Vector2 SIZE_WIDE{240.0f, 50.0f};
    /// Units a second the keys and the controller move the catcher.
    static constexpr float KEY_SPEED = 900.0f;
    /// The advertisement placement reported for the widen offer.
    static constexpr const char* AD_PLACEMENT = "pixel_receiver";

    eng::Ref<eng::Animator> aniWide;
    eng::Ref<eng::Button> buttonWide;
    eng::Ref<eng::BoxCollider2D> collider;
    eng::Ref<eng::Image> image;

    /// Set by the stage: the player's first press (or key) while it waits for one.
    DelegateOnDown delegateOnDown;
    /// Set by the stage; unset, the catcher does nothing.
    DelegateGetMode delegateGetMode;
    /// The stage's horizontal range, local units.
    float nLimitLeftX = 0.0f;
    float nLimitRightX = 0.0f;

    /// Prepares the catcher for a stage: centred, normal width, the widen offer from the second stage on.
    void PlaceCenter();
    /// The player's first press (or key) in READY: the widen offer goes and the stage starts.
    void OnPress();
    void OnClickWide();
    void OnReward();

    [[nodiscard]] bool isWide() const { return _bWide; }
    [[nodiscard]] bool isWideOffered() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetSize(eng::Vector2 size_);
    /// The pointer in the catcher's parent space.
    [[nodiscard]] eng::Vector2 PointerLocal() const;
    /// -1, 0 or +1 from the keys and the controller.
    [[nodiscard]] static int KeyDirection();
    [[nodiscard]] static bool AnyKeyDown();
    void MoveTo(float nX_);

    bool _bDrag = false;
    bool _bWide = false;
};
