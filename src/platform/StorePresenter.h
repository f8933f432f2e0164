#pragma once

#include <functional>
#include <string>

namespace platform {

/// What the store's purchase sheet shows.
struct PurchaseSheetRequest {
    std::string strProductId;
    std::string strPriceText;
};

/// Draws the sandbox store's purchase sheet over the game. The store sits below the interface kit, so the
/// layer that has the kit supplies the drawing; the store only learns the player's answer.
class StorePresenter {
public:
    virtual ~StorePresenter() = default;
    /// Shows the sheet on the main thread; `onAnswer_(bBuy)` runs once, when the player taps Buy or Cancel.
    virtual void Present(const PurchaseSheetRequest& request_, std::function<void(bool)> onAnswer_) = 0;
};

} // namespace platform
