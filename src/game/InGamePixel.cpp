#include "game/InGamePixel.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

void InGamePixel::SetData(int nIndex_, eng::Color color_, int nTypeIndex_, float nY_) {
    _nIndex = nIndex_;
    _nTypeIndex = nTypeIndex_;
    _nY = nY_;
    image->SetColor(color_);
    eng::DOKill(cachedTransform());
    cachedTransform()->SetLocalPosition({_arrPosition[static_cast<std::size_t>(nTypeIndex_)], nY_});
}

void InGamePixel::MoveDown(float nStep_, float nSeconds_) {
    _nY -= nStep_;
    // A quicker tap than the step's length aims the tile at its new height from where it is.
    eng::DOKill(cachedTransform());
    eng::DOLocalMoveY(cachedTransform(), _nY, nSeconds_);
}
