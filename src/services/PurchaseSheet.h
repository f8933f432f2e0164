#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace eng {
class Button;
} // namespace eng

/// The sandbox store's purchase sheet over the game: the product and its price, Buy and Cancel. The answer
/// is reported once; a sheet that goes with its scene counts as cancelled.
class PurchaseSheet : public eng::Behaviour {
public:
    // Set by the builder.
    eng::Ref<eng::Button> buttonBuy;
    eng::Ref<eng::Button> buttonCancel;

    void Begin(std::function<void(bool)> onAnswer_) { _onAnswer = std::move(onAnswer_); }
    /// What the buttons do: report the answer and take the sheet away.
    void Answer(bool bBuy_);

protected:
    void OnDestroy() override;

private:
    std::function<void(bool)> _onAnswer;
};
