#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class SceneObject;
} // namespace eng

/// One tab of the lobby's bar: its button and the two looks, chosen and not chosen.
class LobbyButton : public eng::Behaviour {
public:
    eng::Ref<eng::Button> button;
    eng::Ref<eng::SceneObject> goSelect;
    eng::Ref<eng::SceneObject> goUnselect;

    /// Shows the chosen look (true) or the plain one (false).
    void Select(bool b_);
    [[nodiscard]] bool IsSelected() const;
};
