#pragma once

#include "tools/sfx/Voice.h"

#include <string>
#include <vector>

namespace sfx {

/// A named sound as a list of notes; the sound lasts until its last note has died away.
class SoundRecipe {
public:
    /// An empty recipe; `name` is the file name without ".wav".
    explicit SoundRecipe(std::string name);

    /// Adds a note to the sound.
    SoundRecipe& Add(const Voice& voice);

    /// File name of the sound without extension.
    [[nodiscard]] const std::string& Name() const { return _name; }
    /// The notes, in the order they were added.
    [[nodiscard]] const std::vector<Voice>& Voices() const { return _voices; }
    /// Length of the sound in seconds.
    [[nodiscard]] double Length() const;

private:
    std::string _name;
    std::vector<Voice> _voices;
};

} // namespace sfx
