#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "frame/TransformBehaviour.h"

#include <functional>

namespace eng {
class Image;
}

/// One opaque cell of a picture: a small square in the picture's space that bursts out into its group's
/// thumbnail and flies home when the group is won.
class Pixel : public TransformBehaviour {
public:
    /// Delay per pixel between the pixels of one group.
    static constexpr float PIXEL_SPREDA_DELAY = 0.01f;

    eng::Ref<eng::Image> image;

    /// Pixel number and colour; the pixel is in the picture (group −1).
    void SetData(int nIndex_, eng::Color color_);
    void SetGroupIndex(int nGroupIndex_) { _nGroupIndex = nGroupIndex_; }
    /// Places the pixel at a local position of the picture's space.
    void SetPosition(eng::Vector2 vecPosition_);
    [[nodiscard]] eng::Color GetColor() const;
    /// Keeps the colour and shows the pixel black.
    void SetTransparent();
    /// The burst out of the picture and the flight into the thumbnail point; `callback_` on arrival.
    void Spread(int nIndex_, eng::Vector2 vecTarget_, std::function<void()> callback_);
    /// Where the pixel belongs in the picture (its local position there).
    void SetHome(eng::Vector2 vecHome_) { _vecHome = vecHome_; }
    [[nodiscard]] eng::Vector2 home() const { return _vecHome; }
    /// The flight home along a curve; the picture is painted on arrival and the pixel fades out.
    void ReturnToOriginalPosition();

    [[nodiscard]] int index() const { return _nIndex; }
    [[nodiscard]] int groupIndex() const { return _nGroupIndex; }

private:
    void OnBurst();
    void OnArriveHome();

    int _nIndex = 0;
    int _nGroupIndex = -1;
    int _nSpreadIndex = 0;
    eng::Vector2 _vecSpreadTarget;
    std::function<void()> _callbackSpead;
    eng::Color _colorOriginal;
    eng::Vector2 _vecHome;
};
