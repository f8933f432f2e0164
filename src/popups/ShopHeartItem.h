#pragma once

#include "popups/ShopItem.h"

/// A heart offer of the shop, paid with coins (or, at price 0, with a rewarded advertisement).
class ShopHeartItem : public ShopItem {
public:
    /// The quantity, the price in coins, and the price as shown.
    void SetData(int nQuantity_, int nPrice_, const std::string& strPrice_);

    [[nodiscard]] int price() const { return _nPrice; }

private:
    int _nPrice = 0;
};
