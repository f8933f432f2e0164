#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"

/// Caps the drawing resolution at 1024 pixels of height, keeping the shape: a tall phone screen of
/// 1440 × 2560 draws at 576 × 1024, scaled up to fill it. On the desktop the cap is the window renderer's
/// drawing size (offscreen and null surfaces keep theirs); it is applied before the first frame and
/// again whenever the window's own size changes.
class SetupResolution : public eng::Behaviour {
public:
    static constexpr int MAX_HEIGHT = 1024;

    /// The drawing size for a surface of this many pixels: scaled by 1024 / height when taller, each
    /// side truncated (at least one pixel); unchanged when 1024 high or lower, or empty.
    [[nodiscard]] static eng::PixelSize ResolutionFor(eng::PixelSize native_);

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(eng::PixelSize native_);

    eng::PixelSize _native;
};
