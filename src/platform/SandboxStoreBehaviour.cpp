/*
 * Turns setting names into the sandbox store's behaviour values by searching small fixed tables.
 * The match is exact and case-sensitive, so "Ready" is not "ready", and a name outside the table
 * gives NONE.
 */
#include "platform/SandboxStoreBehaviour.h"

#include <array>
#include <utility>

namespace platform {

SandboxStoreBehaviour::E_Init SandboxStoreBehaviour::InitFromName(const std::string& strName_) {
    static constexpr std::array<std::pair<const char*, E_Init>, 5> NAMES{{
        {"ready", E_Init::READY},
        {"purchasing_unavailable", E_Init::PURCHASING_UNAVAILABLE},
        {"no_products_available", E_Init::NO_PRODUCTS_AVAILABLE},
        {"app_not_known", E_Init::APP_NOT_KNOWN},
        {"silent", E_Init::SILENT},
    }};
    for (const auto& [szName, eInit] : NAMES) {
        if (strName_ == szName) {
            return eInit;
        }
    }
    // The store treats NONE like SILENT: the initialisation gets no answer.
    return E_Init::NONE;
}

SandboxStoreBehaviour::E_Purchase SandboxStoreBehaviour::PurchaseFromName(const std::string& strName_) {
    static constexpr std::array<std::pair<const char*, E_Purchase>, 4> NAMES{{
        {"sheet", E_Purchase::SHEET},
        {"cancel", E_Purchase::CANCEL},
        {"existing_purchase_pending", E_Purchase::EXISTING_PURCHASE_PENDING},
        {"duplicate_transaction", E_Purchase::DUPLICATE_TRANSACTION},
    }};
    for (const auto& [szName, ePurchase] : NAMES) {
        if (strName_ == szName) {
            return ePurchase;
        }
    }
    // With NONE a purchase of a sellable product fails with the reason UNKNOWN, and no sheet is
    // shown.
    return E_Purchase::NONE;
}

} // namespace platform
