/*
 * Fits the camera to the screen by comparing the screen's shape with the 720 × 1280 design. Awake
 * applies the size once; Update then compares the stored pixel size with the current one and
 * recalculates only on a change. Both go through Apply, which stores the size it used.
 */
#include "frame/DynamicScreen.h"

#include "engine/core/Ref.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "frame/Debug.h"

namespace {
constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;
constexpr float kHalfHeight = 640.0f;
} // namespace

float DynamicScreen::OrthographicSizeFor(int screenWidth_, int screenHeight_) {
    const float width = static_cast<float>(screenWidth_);
    const float height = static_cast<float>(screenHeight_);
    if (width / height < kDesignWidth / kDesignHeight) {
        // Half the visible height in design units: 1080 × 2400 gives (720 / 1080) * (2400 / 1280)
        // * 640 = 800, half of the 1600 that VisibleSize reports.
        return (kDesignWidth / width) * (height / kDesignHeight) * kHalfHeight;
    }
    return kHalfHeight / PIXELS_TO_UNITS;
}

eng::Vector2 DynamicScreen::VisibleSize(int screenWidth_, int screenHeight_) {
    const float width = static_cast<float>(screenWidth_);
    const float height = static_cast<float>(screenHeight_);
    if (width / height < kDesignWidth / kDesignHeight) {
        return {kDesignWidth, kDesignWidth * height / width};
    }
    // A 1536 × 2048 screen shows 960 × 1280.
    return {kDesignHeight * width / height, kDesignHeight};
}

void DynamicScreen::Awake() {
    auto* camera = GetComponent<eng::Camera>();
    if (!camera) {
        Debug::LogError("DynamicScreen needs a Camera on its object");
        return;
    }
    if (refreshEnabled) {
        camera->SetEnabled(false);
    }
    Apply(camera);
    if (refreshEnabled && gameObject()->activeInHierarchy()) {
        StartRoutine(CoEnableNextFrame(camera));
    }
}

void DynamicScreen::Update() {
    if (eng::Screen::width() == _nWidth && eng::Screen::height() == _nHeight) {
        return;
    }
    if (auto* camera = GetComponent<eng::Camera>()) {
        Apply(camera);
    }
}

void DynamicScreen::Apply(eng::Camera* camera) {
    _nWidth = eng::Screen::width();
    _nHeight = eng::Screen::height();
    camera->orthographicSize = OrthographicSizeFor(_nWidth, _nHeight);
}

eng::Routine DynamicScreen::CoEnableNextFrame(eng::Camera* camera) {
    // The wait spans a frame, so the camera is held through a Ref and tested again before use.
    eng::Ref<eng::Camera> kept = camera;
    co_await eng::NextFrame{};
    if (kept) {
        kept->SetEnabled(true);
    }
}
