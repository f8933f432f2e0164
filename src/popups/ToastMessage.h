#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/SingletonForSceneObject.h"

#include <string>

namespace eng {
class SceneObject;
}
class LocalizationText;

/// A short message at the bottom of the screen for about two seconds, over everything (the desktop has
/// no native toast, so the game draws its own). A new toast replaces the one showing and starts its
/// time again. Presses go through it.
class ToastMessage : public SingletonForSceneObject<ToastMessage> {
public:
    /// How long a toast stays, like a phone's short toast.
    static constexpr float SHORT_SECONDS = 2.0f;

    // Set in the template.
    eng::Ref<eng::SceneObject> goPlate;
    eng::Ref<LocalizationText> textToast;

    void ShowToast(const std::string& strToast_);
    [[nodiscard]] bool IsShowing() const;
    [[nodiscard]] const std::string& pendingText() const { return _strToast; }

private:
    eng::Routine CoHideAfter();

    std::string _strToast;
    eng::RoutineHandle _hideRoutine;
};
