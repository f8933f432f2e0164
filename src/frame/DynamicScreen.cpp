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
        return (kDesignWidth / width) * (height / kDesignHeight) * kHalfHeight;
    }
    return kHalfHeight / PIXELS_TO_UNITS;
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
    camera->orthographicSize = OrthographicSizeFor(eng::Screen::width(), eng::Screen::height());
    if (refreshEnabled && gameObject()->activeInHierarchy()) {
        StartRoutine(CoEnableNextFrame(camera));
    }
}

eng::Routine DynamicScreen::CoEnableNextFrame(eng::Camera* camera) {
    eng::Ref<eng::Camera> kept = camera;
    co_await eng::NextFrame{};
    if (kept) {
        kept->SetEnabled(true);
    }
}
