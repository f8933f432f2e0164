#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <array>
#include <functional>

/// The nine-square loading picture: the squares take the colours of a chasing pattern, one step per
/// interval, while the object is shown.
class LoadingIndicator : public eng::Behaviour {
public:
    using Palette = std::function<std::array<eng::Color, 9>(int frame)>;

    std::array<eng::Ref<eng::Image>, 9> arrCell;
    /// The colours of the nine squares at each step.
    Palette palette;
    /// Seconds per step.
    float nInterval = 0.1f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Paint();

    float _nTimer = 0.0f;
    int _nFrame = 0;
};
