/*
 * Polls the back key in Update and asks the application to quit.
 */
#include "app/DemoBackKey.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace app {

void DemoBackKey::Update() {
    if (eng::Input::BackKeyDown()) {
        eng::Application::Quit();
    }
}

} // namespace app
