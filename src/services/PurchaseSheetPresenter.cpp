/*
 * Passes each request and its callback straight to the view builder, ignoring the returned sheet.
 */
#include "services/PurchaseSheetPresenter.h"

#include "services/PurchaseSheetView.h"

void PurchaseSheetPresenter::Present(const platform::PurchaseSheetRequest& request_,
                                     std::function<void(bool)> onAnswer_) {
    PurchaseSheetView::Build(request_, std::move(onAnswer_));
}
