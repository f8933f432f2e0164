#pragma once

#include "platform/AdPresenter.h"

#include <functional>

class AdPanel;

/// Builds the house advertisement with the interface kit, on a canvas of its own above the cover.
class AdPanelView {
public:
    /// Over the input cover (960) and under the toast (970).
    static constexpr int SORTING_ORDER = 965;

    static AdPanel* Build(const platform::AdShowRequest& request_, std::function<void(bool)> onFinished_);
};
