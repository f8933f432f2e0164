#pragma once

#include "frame/ModuleContext.h"

#include <functional>

/// The popups folder in the "Container" scene: every popup's template, the input cover and the toast,
/// the back key for the popup on top (held while the cover is up), and the quit question.
class PopupsModule {
public:
    static constexpr const char* NAME = "popups";

    static void Install(ModuleContext& context_);
    /// Asks whether to quit in the common popup: cancel only closes, OK runs `onQuit_`.
    static void AskToQuit(std::function<void()> onQuit_);
};
