#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "frame/TransformBehaviour.h"

#include <functional>

namespace eng {
class BoxCollider2D;
class Collider2D;
class Image;
class SceneObject;
} // namespace eng

/// One falling pixel of the bonus stage: a coloured square (a coin) or a bomb. It falls by its own
/// per-frame step while the stage lets it, is caught by the catcher's trigger and leaves play when caught
/// or when it drops below the stage. The stage sets the three delegates when it makes the pixel.
class ShowerGamePixel : public TransformBehaviour {
public:
    /// Whether pixels fall this frame (not while the stage is paused or waiting for a touch).
    std::function<bool()> delegateIsFalling;
    /// Whether a collider is the catcher's.
    std::function<bool(const eng::Collider2D* other_)> delegateIsCatcher;
    /// A catch: the stage counts it and plays its effects, before the pixel leaves play.
    std::function<void(ShowerGamePixel& pixel_)> delegateOnCaught;

    eng::Ref<eng::Image> imagePixel;
    eng::Ref<eng::SceneObject> goPixel;
    eng::Ref<eng::SceneObject> goBomb;
    eng::Ref<eng::BoxCollider2D> collider;

    /// Starts falling from (`nX_`, `nY_`) down to `nEndY_`, local units.
    void Show(float nX_, float nY_, float nEndY_);
    void SetColor(eng::Color color_);
    void SetBomb();
    void SetSpeed(float nSpeed_) { _nSpeed = nSpeed_; }
    /// Run once when the pixel leaves play (caught or fallen out).
    void SetListener(std::function<void()> onHide_) { _onHide = std::move(onHide_); }
    /// Leaves play: hides, then runs the hide callback once.
    void ExecuteHide();

    [[nodiscard]] bool isBomb() const { return _bBomb; }
    [[nodiscard]] bool isMoving() const { return _bMoving; }
    [[nodiscard]] eng::Color color() const { return _color; }

protected:
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D* other_) override;

private:
    bool _bBomb = false;
    bool _bMoving = false;
    float _nSpeed = 0.0f;
    float _nX = 0.0f;
    float _nY = 0.0f;
    float _nEndY = 0.0f;
    eng::Color _color;
    std::function<void()> _onHide;
};
