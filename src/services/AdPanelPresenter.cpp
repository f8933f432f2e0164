/*
 * Hands each request and its callback to AdPanelView, which builds the panel.
 */
#include "services/AdPanelPresenter.h"

#include "services/AdPanelView.h"

void AdPanelPresenter::Present(const platform::AdShowRequest& request_,
                               std::function<void(bool)> onFinished_) {
    AdPanelView::Build(request_, std::move(onFinished_));
}
