/*
 * Fits the object to the visible size at Start, then again from Update when the screen's size
 * differs from the stored one.
 */
#include "frame/ScreenBackground.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Image.h"
#include "frame/DynamicScreen.h"

void ScreenBackground::Start() {
    Apply();
}

void ScreenBackground::Update() {
    if (eng::Screen::width() != _nWidth || eng::Screen::height() != _nHeight) {
        Apply();
    }
}

void ScreenBackground::Apply() {
    // Remembered for Update's comparison; without this the size and picture would be redone every
    // frame.
    _nWidth = eng::Screen::width();
    _nHeight = eng::Screen::height();
    const eng::Vector2 size = DynamicScreen::VisibleSize(_nWidth, _nHeight);
    transform()->SetSizeDelta(size);
    auto* image = GetComponent<eng::Image>();
    if (image && makePicture) {
        image->SetSprite(makePicture(size));
    }
}
