/*
 * Drops a text asset's content while its holders keep the object.
 */
#include "engine/bundle/TextAsset.h"

namespace eng {

void TextAsset::Unload() {
    _text = std::string();
    _loaded = false;
}

} // namespace eng
