/*
 * Polls the pointer each frame: a press over the button arms `_pressed`, and the next release
 * tells the button whether it ended over it.
 */
#include "app/DemoInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"

namespace app {

void DemoInput::Update() {
    if (eng::Input::BackKeyDown()) {
        eng::Application::Quit();
    }
    if (!button) {
        return;
    }
    const eng::InputSystem& input = eng::Engine::Current().GetSystem<eng::InputSystem>();
    if (input.PointerPressedThisFrame() && IsOverButton(input.PressPosition())) {
        _pressed = true;
        button->OnPointerDown();
    }
    // Tested apart from the press, so a press and release within one frame still reach the button
    // in order.
    if (input.PointerReleasedThisFrame() && _pressed) {
        _pressed = false;
        button->OnPointerUp(IsOverButton(input.ReleasePosition()));
    }
}

bool DemoInput::IsOverButton(eng::Vector2 screen) const {
    return button->transform()->ContainsWorldPoint(eng::Screen::ScreenToCanvas(screen));
}

} // namespace app
