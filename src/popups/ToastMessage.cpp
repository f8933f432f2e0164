/*
 * Shows a text on the plate and hides it after a timed routine.
 */
#include "popups/ToastMessage.h"

#include "engine/core/SceneObject.h"
#include "frame/YieldInstructionCache.h"
#include "ui/LocalizationText.h"

void ToastMessage::ShowToast(const std::string& strToast_) {
    _strToast = strToast_;
    textToast->SetText(strToast_);
    goPlate->SetActive(true);
    // Stopped before the new one starts, or the older timer would hide this toast early.
    StopRoutine(_hideRoutine);
    _hideRoutine = StartRoutine(CoHideAfter());
}

bool ToastMessage::IsShowing() const {
    return goPlate && goPlate->activeInHierarchy();
}

eng::Routine ToastMessage::CoHideAfter() {
    co_await YieldInstructionCache::WaitForSeconds(SHORT_SECONDS);
    goPlate->SetActive(false);
}
