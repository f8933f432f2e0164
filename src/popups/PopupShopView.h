#pragma once

#include "frame/ObjectTemplate.h"

namespace eng {
class Transform;
}
class PopupShop;

/// Builds the shop: a frame with the three heart offers and the five coin packs, the loading display
/// shown while the store starts, and the parts of each variant (the tab's title over the lobby; the
/// popup's dimmed root, title, close button and its own goods strip).
class PopupShopView {
public:
    /// The popup variant, made by the popup manager.
    [[nodiscard]] static ObjectTemplate Template();
    /// The lobby's tab (`bLobby_`) or the popup, under the parent.
    static PopupShop* Build(eng::Transform* parent_, bool bLobby_);
};
