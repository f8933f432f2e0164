#pragma once

#include "platform/StorePresenter.h"

#include <functional>

class PurchaseSheet;

/// Builds the purchase sheet with the interface kit on a canvas of its own.
class PurchaseSheetView {
public:
    /// Over the cover (960), under the toast (970).
    static constexpr int SORTING_ORDER = 965;

    static PurchaseSheet* Build(const platform::PurchaseSheetRequest& request_,
                                std::function<void(bool)> onAnswer_);
};
