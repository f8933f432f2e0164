#pragma once

#include "platform/AdPresenter.h"

/// Draws the sandbox network's ads as the kit-made house advertisement.
class AdPanelPresenter : public platform::AdPresenter {
public:
    void Present(const platform::AdShowRequest& request_, std::function<void(bool)> onFinished_) override;
};
