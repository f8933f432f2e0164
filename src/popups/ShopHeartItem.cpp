/*
 * Keeps the numeric price, then lets ShopItem fill the labels.
 */
#include "popups/ShopHeartItem.h"

void ShopHeartItem::SetData(int nQuantity_, int nPrice_, const std::string& strPrice_) {
    _nPrice = nPrice_;
    ShopItem::SetData(nQuantity_, strPrice_);
}
