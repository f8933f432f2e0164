/*
 * Collects voices into a named sound; Add returns the recipe so calls chain, and Length takes the
 * latest voice end.
 */
#include "tools/sfx/SoundRecipe.h"

#include <algorithm>
#include <utility>

namespace sfx {

SoundRecipe::SoundRecipe(std::string name) : _name(std::move(name)) {}

SoundRecipe& SoundRecipe::Add(const Voice& voice) {
    _voices.push_back(voice);
    return *this;
}

// The maximum is needed because the last voice added need not end last; an empty recipe gives 0.
double SoundRecipe::Length() const {
    double length = 0.0;
    for (const Voice& voice : _voices) {
        length = std::max(length, voice.End());
    }
    return length;
}

} // namespace sfx
