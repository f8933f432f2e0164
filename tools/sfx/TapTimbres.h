#pragma once

#include "tools/sfx/SoundRecipe.h"

#include <string>

namespace sfx {

/// The instruments of the button skins: every skin taps its own pentatonic set in a timbre of its own
/// (0 soft sine pluck, 1 marimba, 2 glass bell, 3 chiptune square, 4 music box, 5 wood block, 6 kalimba,
/// 7 synth pluck, 8 steel drum).
class TapTimbres {
public:
    /// Number of skins with a tap instrument.
    static constexpr int kSkinCount = 12;

    /// MIDI root note of the skin's pentatonic set (each instrument sits in its natural register).
    [[nodiscard]] static int Root(int skin);
    /// The tap note `name` of `skin` at `frequency` Hz; an unknown skin gets skin 0's timbre.
    [[nodiscard]] static SoundRecipe Make(int skin, const std::string& name, double frequency);
};

} // namespace sfx
