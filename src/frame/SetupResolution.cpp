/*
 * Sets the render system's resolution from the surface's native size, at Start and whenever Update
 * finds that size changed.
 */
#include "frame/SetupResolution.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdint>

namespace {
eng::Renderer& TheRenderer() {
    return eng::Engine::Current().GetSystem<eng::RenderSystem>().renderer();
}
} // namespace

eng::PixelSize SetupResolution::ResolutionFor(eng::PixelSize native_) {
    // This also keeps a zero height from reaching the division below.
    if (native_.height <= MAX_HEIGHT) {
        return native_;
    }
    // Whole-number arithmetic: width × (1024 / height), truncated, without a float's rounding.
    const auto width = static_cast<std::int64_t>(native_.width) * MAX_HEIGHT / native_.height;
    // A very narrow surface can truncate to zero: 1 × 2560 gives 1024 / 2560 = 0, raised to 1.
    return {std::max(1, static_cast<int>(width)), MAX_HEIGHT};
}

void SetupResolution::Start() {
    Apply(TheRenderer().NativeSize());
}

void SetupResolution::Update() {
    if (const eng::PixelSize native = TheRenderer().NativeSize(); native != _native) {
        Apply(native);
    }
}

void SetupResolution::Apply(eng::PixelSize native_) {
    // The uncapped size is kept because Update compares it with the native size.
    _native = native_;
    eng::Engine::Current().GetSystem<eng::RenderSystem>().SetResolution(ResolutionFor(native_));
}
