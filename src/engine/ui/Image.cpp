/*
 * Gives an image's rectangle its sprite's size; without a sprite the rectangle stays unchanged.
 */
#include "engine/ui/Image.h"

#include "engine/core/Transform.h"

namespace eng {

void Image::SetNativeSize() {
    if (_sprite) {
        transform()->SetSizeDelta(_sprite->Size());
    }
}

} // namespace eng
