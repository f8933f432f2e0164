#pragma once

#include "platform/Store.h"

#include <string>
#include <vector>

namespace platform {

/// How the sandbox store answers: its initialisation, each purchase, its products and prices.
struct SandboxStoreBehaviour {
    enum class E_Init {
        NONE = 0,
        READY,
        PURCHASING_UNAVAILABLE,
        NO_PRODUCTS_AVAILABLE,
        APP_NOT_KNOWN,
        SILENT
    };
    /// SHEET asks the player; the others answer at once without a sheet.
    enum class E_Purchase { NONE = 0, SHEET, CANCEL, EXISTING_PURCHASE_PENDING, DUPLICATE_TRANSACTION };

    E_Init eInit = E_Init::READY;
    E_Purchase ePurchase = E_Purchase::SHEET;
    /// Seconds the store takes to answer an initialisation.
    float nAnswerSeconds = 0.2f;
    /// The store's catalogue; a configured product missing here is not available for purchase.
    std::vector<StoreProduct> listProduct;

    [[nodiscard]] static E_Init InitFromName(const std::string& strName_);
    [[nodiscard]] static E_Purchase PurchaseFromName(const std::string& strName_);
};

} // namespace platform
