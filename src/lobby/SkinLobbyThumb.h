#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "frame/TransformBehaviour.h"

#include <functional>

namespace eng {
class Button;
class Image;
class SceneObject;
} // namespace eng
class LocalizationText;

/// One cell of the skin screen: the skin's picture (dark while not owned), its price on the purchase
/// button, and the chosen mark. A tap on an owned cell chooses the skin; the purchase button buys it with
/// coins through the goods bar.
class SkinLobbyThumb : public TransformBehaviour {
public:
    using DelegateSelectSkin = std::function<void(int nIndex_)>;

    /// The tint of a skin the player does not own (30/255 grey).
    static constexpr eng::Color LOCKED_TINT{30.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, 1.0f};

    eng::Ref<eng::Image> imageIcon;
    eng::Ref<eng::SceneObject> goSelect;
    eng::Ref<LocalizationText> textName;
    eng::Ref<eng::Button> buttonSelect;
    eng::Ref<eng::Button> buttonPurchase;
    eng::Ref<LocalizationText> textCoin;
    DelegateSelectSkin delegateSelectSkin;

    /// Binds the two buttons; called once, when the cell is made.
    void BindButtons();
    /// Shows skin `n_` as the player's progress has it (owned or not, chosen or not).
    void SetData(int n_);
    /// Marks this cell chosen (unmarking the one before), dresses the tile game's buttons in its skin and
    /// tells the screen.
    void SelectButton();
    /// Removes the chosen mark.
    void Deselect();

    void OnClickPurchase();
    void OnClickSelect();

    [[nodiscard]] int index() const { return _nIndex; }
    [[nodiscard]] bool isSelected() const;
    [[nodiscard]] bool isOwned() const;

    /// The cell that carries the chosen mark (empty when none does).
    static inline eng::Ref<SkinLobbyThumb> selectedThumb;

private:
    void ShowOwned(bool bOwned_);

    int _nIndex = 0;
};
