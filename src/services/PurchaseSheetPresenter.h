#pragma once

#include "platform/StorePresenter.h"

/// Draws the sandbox store's purchase sheet with the interface kit.
class PurchaseSheetPresenter : public platform::StorePresenter {
public:
    void Present(const platform::PurchaseSheetRequest& request_,
                 std::function<void(bool)> onAnswer_) override;
};
