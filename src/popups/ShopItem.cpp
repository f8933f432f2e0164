/*
 * Writes an offer's quantity and price into its labels and tells reward flights where to start.
 */
#include "popups/ShopItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "frame/Utility.h"

void ShopItem::SetData(int nQuantity_, const std::string& strPrice_) {
    textQuantity->SetText(Utility::GetAnimateNumber(nQuantity_, true));
    // The advertisement's offer has no price label.
    if (eng::Text* price = textPrice.Get()) {
        price->SetText(strPrice_);
    }
}

eng::Vector2 ShopItem::IconPosition() const {
    // Flights work in two dimensions, so z is dropped.
    const eng::Vector3 at = goIcon->transform()->position();
    return {at.x, at.y};
}
