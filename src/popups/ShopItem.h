#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <string>

namespace eng {
class Button;
class SceneObject;
class Text;
} // namespace eng

/// One offer of the shop: what it gives (a quantity), what it costs (a price text) and the button that
/// buys it. Rewards fly from its icon.
class ShopItem : public eng::Behaviour {
public:
    // Set in the template.
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Text> textQuantity;
    /// May be empty (an offer paid with an advertisement).
    eng::Ref<eng::Text> textPrice;
    eng::Ref<eng::SceneObject> goIcon;

    /// The quantity as a grouped number, and the price text as given.
    void SetData(int nQuantity_, const std::string& strPrice_);
    /// Where a reward of this offer starts its flight (the icon's world point).
    [[nodiscard]] eng::Vector2 IconPosition() const;
};
