#pragma once

#include "engine/platform/SystemLanguage.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

/// What the program does around the game's own boot: the run's log, the settings file, the sound
/// device, the game's scenes; and what it closes when the loop ends.
class GameBoot {
public:
    /// Call after the platform is installed. `strRunInfo_` is the first line of the run's log and
    /// `package` (the package folder and how it was found) the second; `withSoundDevice` opens the
    /// audio device (window runs); `chosenLanguage` is stored as the player's choice, as the language
    /// popup stores it.
    static void Prepare(const std::string& strRunInfo_, bool withSoundDevice, std::string_view package,
                        std::optional<eng::SystemLanguage> chosenLanguage);
    /// Registers the game's scenes and asks for "Container".
    static void LoadFirstScene();
    /// Ends the request worker before the program's statics go.
    static void Finish();
};

} // namespace app
