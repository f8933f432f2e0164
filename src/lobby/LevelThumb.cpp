/*
 * Fills one thumbnail from the level's picture and the player's progress, and passes its click on
 * with the level number. SetData works everything out afresh, so it can be called again for
 * another level or after progress.
 */
#include "lobby/LevelThumb.h"

#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/PixelLobby.h"
#include "ui/CommonResource.h"

void LevelThumb::NexoAwake() {
    LevelThumbBase::NexoAwake();
    buttonStart->AddListener([this] { OnClickStart(); });
}

void LevelThumb::SetData(int n_) {
    _nLevel = n_;
    textLevel->SetText(std::to_string(n_));
    const eng::SpritePtr sprite = CommonResource::Instance()->GetPixelResource(n_);
    imageThumb->SetSprite(sprite);
    // Without a sprite there are no proportions to fit, so the image keeps the size it had.
    if (sprite) {
        const eng::RectInt cells = sprite->TextureRect();
        PixelLobby::SetImageWithRatio({static_cast<float>(cells.width), static_cast<float>(cells.height)},
                                      imageThumb.Get());
    }
    const UserInfo* user = UserInfo::Instance();
    // With 4 levels cleared and level 5 current, level 4 shows in full colour, level 5 also gets
    // the marker, and level 6 is locked and black.
    const bool bCompleted = n_ <= user->clearedLevel();
    const bool bCurrent = n_ == user->currentLevel();
    goLock->SetActive(!bCompleted && !bCurrent);
    goCurrent->SetActive(bCurrent);
    imageThumb->SetColor(bCompleted || bCurrent ? eng::Color::White() : eng::Color::Black());
    _bLock = !bCompleted && !bCurrent;
}

void LevelThumb::OnClickStart() {
    // A locked level's click is passed on too; the receiver can ask isLock.
    if (delegateClickStart) {
        delegateClickStart(_nLevel);
    }
}
