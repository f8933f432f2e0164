#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"

namespace app {

/// The demo's own input: presses and releases on its button (pressed look, click when released over it)
/// and the back key, which quits.
class DemoInput : public eng::Behaviour {
public:
    eng::Ref<eng::Button> button;

protected:
    void Update() override;

private:
    [[nodiscard]] bool IsOverButton(eng::Vector2 screen) const;

    bool _pressed = false;
};

} // namespace app
