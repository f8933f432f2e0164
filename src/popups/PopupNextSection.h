#pragma once

#include "engine/core/Ref.h"
#include "popups/AnimatorPopup.h"

namespace eng {
class Button;
class Text;
} // namespace eng

/// Opens the next section of the world map for coins or a rewarded advertisement (every section change
/// after the first, which is free). Too few coins closes it and opens the lack popup for coins.
class PopupNextSection : public AnimatorPopup {
public:
    // Set in the template.
    eng::Ref<eng::Button> buttonCoin;
    eng::Ref<eng::Text> textCoin;
    eng::Ref<eng::Button> buttonAD;
    eng::Ref<eng::Button> buttonX;

    void NexoAwake() override;

private:
    void OnClickCoin();
    void OnClickAD();
    void OnRewarded();
};
