#pragma once

#include "engine/audio/AudioClip.h"

#include <map>
#include <string>

/// Plays the game's effect clips ("Sounds/<name>.wav" of the package) straight through the engine's
/// mixer. A small stand-in the sound manager replaces; a clip is read once and kept.
class GameSound {
public:
    /// Plays the named effect once ("button", "incorrect", "pixel_earn" …).
    static void Play(const std::string& strName_);
    /// Plays a clip once (a skin's tap sound).
    static void Play(const eng::AudioClipPtr& clip_);

private:
    static std::map<std::string, eng::AudioClipPtr>& Clips();
};
