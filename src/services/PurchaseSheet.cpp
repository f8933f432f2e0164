/*
 * Reports the sheet's answer once: whichever of Answer and OnDestroy runs first empties the
 * callback, and the other finds nothing.
 */
#include "services/PurchaseSheet.h"

#include "engine/core/SceneObject.h"

void PurchaseSheet::Answer(bool bBuy_) {
    auto onAnswer = std::exchange(_onAnswer, {});
    eng::Destroy(gameObject());
    if (onAnswer) {
        onAnswer(bBuy_);
    }
}

void PurchaseSheet::OnDestroy() {
    if (auto onAnswer = std::exchange(_onAnswer, {})) {
        onAnswer(false);
    }
}
