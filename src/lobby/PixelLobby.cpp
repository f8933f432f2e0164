/*
 * Runs one level's picture from opening to closing and keeps its texture, count and percentage in
 * step with PixelManager. CreateCurrentTexture has to run before the current level opens, because
 * OnScaleUp reads the save flag it sets to choose between a brand-new spread and the tutorial.
 * After a won game ReturnPixelsToOriginalPosition starts the flight, and the model reports back
 * through the PixelLobbyLink callbacks set in NexoAwake. _bClearStage carries a finished level
 * from there through CheckClearStage to OnScaleDown, which triggers the move to the next stage.
 */
#include "lobby/PixelLobby.h"

#include "data/TableManager.h"
#include "data/Table_stringtableRow.h"
#include "data/UserInfo.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/AnimationPlayer.h"
#include "frame/BindRef.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/Utility.h"
#include "game/Pixel.h"
#include "game/PixelColorData.h"
#include "game/PixelGroup.h"
#include "game/PixelLobbyLink.h"
#include "game/PixelManager.h"
#include "game/TutorialManager.h"
#include "lobby/PixelLobbyStartBalloon.h"
#include "popups/CoverManager.h"
#include "popups/ToastMessage.h"
#include "services/ADMobManager.h"
#include "services/FirebaseManager.h"
#include "services/ShareManager.h"
#include "sound/SFXPlayer.h"
#include "sound/SoundManager.h"
#include "ui/CommonResource.h"

#include <algorithm>
#include <cmath>

namespace {

// The test against this is strict, so a cell with alpha of exactly 0.5 is passed over.
constexpr float FIREWORKS_OPAQUE = 0.5f;

} // namespace

void PixelLobby::NexoAwake() {
    TransformBehaviour::NexoAwake();
    // The screen lives with the scene; its buttons die with it.
    buttonX->AddListener([this] { OnClickX(); });
    buttonBG->AddListener([this] { OnClickBG(); });
    buttonClose->AddListener([this] { OnClickClose(); });
    buttonShare->AddListener([this] { OnClickShare(); });
    // No level matches -1, so the first OnScaleUp does its work instead of returning early.
    _nPrevSelectLevel = -1;
    _nPixelImageY = imagePixel->transform()->localPosition().y;
    _bScaleUp = false;
    PixelLobbyLink* link = PixelLobbyLink::Instance();
    link->delegateReturnPixel = BindRef(this, &PixelLobby::OnReturnPixelToOriginalPosition);
    link->delegateCheckClearStage = BindRef(this, &PixelLobby::CheckClearStage);
    // A null group means the selection was dropped, and the balloon goes with it. Show reads the
    // group's thumbnail at once, so null must not reach it.
    link->delegateSelectGroup = BindRef(this, [](PixelLobby& self_, PixelGroup* group_) {
        if (group_) {
            self_.startBalloon->Show(group_);
        } else {
            self_.startBalloon->Hide();
        }
    });
    // Input waits while a won group's pixels fly home and its coins fly to the goods bar: closing the
    // screen then would stop the flight and lose the coins.
    link->delegateClearGroupCover = [](bool bShow_) {
        if (bShow_) {
            CoverManager::Instance()->ShowImmediately(CoverManager::E_Type::CLEAR_GROUP, false);
        } else {
            CoverManager::Instance()->Hide(CoverManager::E_Type::CLEAR_GROUP);
        }
    };
}

void PixelLobby::NexoOnDestroy() {
    PixelLobbyLink::Instance()->Clear();
}

void PixelLobby::Hide() {
    TransformBehaviour::Hide();
    startBalloon->Hide();
}

// The longer side keeps scale 1 and the other shrinks: 20x10 gives (1, 0.5), 10x20 gives (0.5, 1),
// and a square gives (1, 1). An empty size leaves the old scale in place, which also avoids
// dividing by zero.
void PixelLobby::SetImageWithRatio(eng::Vector2 vecSourceSize_, eng::Image* imageDest_) {
    const float w = vecSourceSize_.x;
    const float h = vecSourceSize_.y;
    if (w <= 0.0f || h <= 0.0f) {
        return;
    }
    const eng::Vector3 scale =
        w / h > h / w ? eng::Vector3(1.0f, h / w, 1.0f) : eng::Vector3(w / h, 1.0f, 1.0f);
    imageDest_->transform()->SetLocalScale(scale);
}

// The total is zero while no picture is loaded, hence the guard. Ties follow the default rounding
// mode, so 3 of 8, or 37.5, becomes 38.
int PixelLobby::ProgressPercent(int nCount_, int nTotal_) {
    if (nTotal_ <= 0) {
        return 0;
    }
    // Halves go to the even neighbour (12.5 → 12).
    return static_cast<int>(std::nearbyint(static_cast<double>(nCount_) / nTotal_ * 100.0));
}

std::pair<eng::Color, eng::Color> PixelLobby::FireworksColors(const std::vector<eng::Color>& cells_) {
    const auto opaque = [](const eng::Color& c) { return c.a > FIREWORKS_OPAQUE; };
    const auto first = std::find_if(cells_.begin(), cells_.end(), opaque);
    if (first == cells_.end()) {
        return {eng::Color::White(), eng::Color::White()};
    }
    // Searching backwards from the end finds the last match. One must exist, since the forward
    // search found one, so the result needs no check of its own. With a single opaque cell both
    // colours are the same.
    const auto last = std::find_if(cells_.rbegin(), cells_.rend(), opaque);
    return {*first, *last};
}

void PixelLobby::CreateCurrentTexture(int nLevel_) {
    UserInfo* user = UserInfo::Instance();
    if (user->selectSection() != user->currentSection()) {
        return;
    }
    PixelManager* model = PixelManager::Instance();
    // The save is opened before the colours are read, since the size, the colours and the pixel
    // dictionary below must belong to this level.
    _bExistSaveData = model->OpenSaveData(nLevel_);
    const PixelColorData& colors = model->pixelColorData();
    // An empty picture still gets a 1x1 texture, while the loops below use the real size and so
    // draw nothing.
    const int w = std::max(1, colors.w);
    const int h = std::max(1, colors.h);
    SetImageWithRatio({static_cast<float>(w), static_cast<float>(h)}, imagePixel.Get());
    _texture = std::make_shared<eng::Texture2D>(w, h);
    _sprite = eng::Sprite::Create(_texture, {0.5f, 0.5f}, 1.0f);
    imagePixel->SetSprite(_sprite);
    int placed = 0;
    int key = 0;
    for (int y = 0; y < colors.h; ++y) {
        for (int x = 0; x < colors.w; ++x) {
            const eng::Color cell = colors.At(x, y);
            if (!PixelColorData::IsOpaque(cell)) {
                _texture->SetPixel(x, y, eng::Color::Clear());
                continue;
            }
            // The key counts opaque cells row by row and skips transparent ones: a row of opaque,
            // clear, opaque uses keys 0 and 1, not 0 and 2. Changing the loop order or advancing
            // the key on clear cells would pair cells with the wrong pixels.
            const Pixel* pixel = model->pixelDictionary().at(key);
            // A negative group index marks a pixel as already placed, but it counts only when a
            // save exists. Without one, the opaque cells all start black.
            const bool bPlaced = _bExistSaveData && pixel->groupIndex() < 0;
            _texture->SetPixel(x, y, bPlaced ? cell : eng::Color::Black());
            placed += bPlaced ? 1 : 0;
            ++key;
        }
    }
    // Without a save the count is left alone here; OnScaleUp sets it to 0 once it has created the
    // new level.
    if (_bExistSaveData) {
        SetInfos(placed);
    }
    _texture->Apply();
}

void PixelLobby::ShowCurrentLevel(bool bCurrent_) {
    imagePixel->gameObject()->SetActive(bCurrent_);
    goPictureModel->SetActive(bCurrent_);
    transPixelGroupParent->gameObject()->SetActive(bCurrent_);
    goProgressText->SetActive(bCurrent_);
    imagePixelCompleted->gameObject()->SetActive(!bCurrent_);
    _bCurrentLevel = bCurrent_;
}

void PixelLobby::ScaleUp(int nSelectLevel_, eng::Vector2 vecStartPosi_) {
    // Shown first: the screen wakes on its first opening.
    Show();
    _bScaleUp = true;
    ContainerRouting::Instance()->ePlace = E_Place::PIXEL_LOBBY;
    // The level being played, or one beyond it, takes the model-driven view; lower levels show
    // finished art.
    const bool bCurrent = nSelectLevel_ >= UserInfo::Instance()->currentLevel();
    ShowCurrentLevel(bCurrent);
    if (!bCurrent) {
        const eng::SpritePtr art = CommonResource::Instance()->GetPixelResource(nSelectLevel_);
        imagePixelCompleted->SetSprite(art);
        if (art) {
            const eng::RectInt cells = art->TextureRect();
            SetImageWithRatio({static_cast<float>(cells.width), static_cast<float>(cells.height)},
                              imagePixelCompleted.Get());
        }
        // The badge object is shown with its animator off, so it rests without playing. Its active
        // state is also what OnClickX checks, so the X on a cleared level follows the
        // advertisement rule.
        aniAwesome->gameObject()->SetActive(true);
        aniAwesome->SetEnabled(false);
    } else {
        // The animator is switched back on while hidden, ready for CheckClearStage to play it if
        // this level gets cleared.
        aniAwesome->SetEnabled(true);
        aniAwesome->gameObject()->SetActive(false);
    }
    particleFireworks->gameObject()->SetActive(false);
    // A flag left over from an earlier clear would make closing this level advance the map.
    _bClearStage = false;
    goRoot->SetActive(true);
    _nSelectLevel = nSelectLevel_;
    SetLevelText();

    // Kept because ScaleDown flies back to the same point. A thumbnail at (100, 200) gives (100,
    // 210).
    _vecStartPosi = vecStartPosi_ + START_OFFSET;
    eng::Transform* trans = cachedTransform();
    trans->SetLocalPosition(_vecStartPosi);
    trans->SetLocalScale({SMALL_SCALE.x, SMALL_SCALE.y, 1.0f});
    eng::DOLocalMove(trans, eng::Vector3(0, 0, 0), DURATION)
        .SetEase(eng::Ease::OutBack)
        .OnComplete(BindRef(this, &PixelLobby::OnScaleUp));
    eng::DOScale(trans, 1.0f, DURATION).SetEase(eng::Ease::OutBack);
}

// Runs when the opening move ends. Opening the same level again stops at the first check, so its
// groups are not created twice; Refresh lifts that block.
void PixelLobby::OnScaleUp() {
    if (_nSelectLevel == _nPrevSelectLevel) {
        return;
    }
    _nPrevSelectLevel = _nSelectLevel;
    if (_bCurrentLevel && !_bExistSaveData) {
        // Set so that a later opening takes the tutorial branch and does not create the level
        // again.
        _bExistSaveData = true;
        PixelManager::Instance()->CreateBrandNew(_nSelectLevel);
        SetInfos(0);
    } else if (_bCurrentLevel) {
        // No groups spread in: the group tutorial (the world map's pointer waits for it) is asked now.
        TutorialManager::Ask(TutorialManager::E_Type::PIXEL_GROUP);
    }
}

// A prefix of "Lv" and level 12 give "Lv.12"; a missing table row leaves ".12".
void PixelLobby::SetLevelText() {
    const auto* row = TableManager::Instance()->Get<Table_stringtableRow>(Table_stringtableRow::LEVEL_PREFIX);
    textStage->SetText(Utility::UseStringBuilder("{0}.{1}", row ? row->GetLocalString() : "", _nSelectLevel));
}

// The total comes from the model, so the level must be open there before this is called.
void PixelLobby::SetInfos(int nOpenedPixel_) {
    _nCurrentPixelCount = nOpenedPixel_;
    textCountChild->SetText(std::to_string(nOpenedPixel_));
    textCountParent->SetText(std::to_string(PixelManager::Instance()->totalPixelCount()));
    SetProgressPercent();
}

void PixelLobby::SetProgressPercent() {
    const int percent = ProgressPercent(_nCurrentPixelCount, PixelManager::Instance()->totalPixelCount());
    textPercent->SetText(Utility::UseStringBuilder("({0}%)", percent));
}

void PixelLobby::ReturnPixelsToOriginalPosition(int nCoin_, int nADCoin_, int nSelectPixelGroupIndex_) {
    if (nCoin_ == -1 || nADCoin_ == -1) {
        PixelGroup::Unselect();
        return;
    }
    _bClearStage =
        PixelManager::Instance()->ReturnPixelsToOriginalPosition(nCoin_, nADCoin_, nSelectPixelGroupIndex_);
    // The clear is recorded before the pixels land, so CheckClearStage already logs the new count.
    // The cover raised here stays until the badge animation started there ends; a path that skips
    // that animation would leave input blocked.
    if (_bClearStage) {
        UserInfo::Instance()->AddClearLevel();
        CoverManager::Instance()->ShowImmediately(CoverManager::E_Type::CLEAR_AWESOME, false);
    }
}

// Called once per landed pixel. The count goes up even if there is no texture or the index is out
// of range; those cases skip the painting alone.
void PixelLobby::OnReturnPixelToOriginalPosition(const Pixel& pixel_) {
    ++_nCurrentPixelCount;
    textCountChild->SetText(std::to_string(_nCurrentPixelCount));
    SetProgressPercent();
    PixelManager* model = PixelManager::Instance();
    const auto& cells = model->coordinates();
    const int index = pixel_.index();
    if (_texture && Utility::VerifyIsRange(cells, index)) {
        const Coordinates& cell = cells[static_cast<std::size_t>(index)];
        _texture->SetPixel(cell.x, cell.y, model->GetPixelColor(index));
        _texture->Apply();
    }
}

// Reached for a group that does not finish the level too, hence the early return. The flag stays
// set, because OnScaleDown still needs it.
void PixelLobby::CheckClearStage() {
    if (!_bClearStage) {
        return;
    }
    const auto [from, to] = FireworksColors(PixelManager::Instance()->pixelColorData().colors);
    particleFireworks->SetStartColorRange(from, to);
    particleFireworks->gameObject()->SetActive(true);
    particleFireworks->Play();
    SoundManager::Instance()->sfx()->Play(E_SFX::stage_clear);
    // The badge was hidden by ScaleUp, so it is activated before its animation is played.
    aniAwesome->gameObject()->SetActive(true);
    AnimationPlayer::PlayMecanim(aniAwesome.Get(), "stage_awesome", [] {
        CoverManager::Instance()->Hide(CoverManager::E_Type::CLEAR_AWESOME);
        TutorialManager::Ask(TutorialManager::E_Type::COMPLETE_PIXEL);
    });
    // The social SDK's level-achieved event goes here once that SDK exists.
    FirebaseManager::AnalyticsLogEvent("LevelClear", "clearedLevel", UserInfo::Instance()->clearedLevel());
    Debug::Log(Utility::UseStringBuilder("level clear: {0}", UserInfo::Instance()->clearedLevel()));
}

void PixelLobby::OnClickX() {
    if (aniAwesome->gameObject()->activeSelf()) {
        CloseWithInterstitialRule();
    } else {
        ScaleDown();
    }
}

void PixelLobby::OnClickClose() {
    CloseWithInterstitialRule();
}

void PixelLobby::CloseWithInterstitialRule() {
    UserInfo* user = UserInfo::Instance();
    if (ADMobManager::IsInterstitialTurn(user->clearedLevel(), user->currentSection())) {
        // The screen closes when the advertisement ends, and also when none can be shown.
        ADMobManager::Instance()->ShowInterstitialAD(0, BindRef(this, &PixelLobby::ScaleDown),
                                                     BindRef(this, &PixelLobby::ScaleDown));
        return;
    }
    ScaleDown();
}

void PixelLobby::OnClickBG() {
    PixelGroup::Unselect();
    startBalloon->Hide();
}

void PixelLobby::OnClickShare() {
    // Fireworks are hidden first to keep them out of the screenshot.
    particleFireworks->gameObject()->SetActive(false);
    ShareManager::Instance()->TakeScreenShotAndShare(imagePixelCompleted->transform(), [](bool bShared_) {
        if (bShared_ && ToastMessage::HasInstance()) {
            const auto* row =
                TableManager::Instance()->Get<Table_stringtableRow>(Table_stringtableRow::SHARE_DONE);
            ToastMessage::Instance()->ShowToast(row ? row->GetLocalString() : std::string());
        }
    });
}

void PixelLobby::ScaleDown() {
    // The state and place change at the start of the shrink, not at its end, so isScaleUp is
    // already false while the screen is still moving.
    _bScaleUp = false;
    ContainerRouting::Instance()->ePlace = E_Place::PIXEL_WORLDMAP;
    goRoot->SetActive(false);
    eng::Transform* trans = cachedTransform();
    eng::DOLocalMove(trans, _vecStartPosi, DURATION)
        .SetEase(eng::Ease::OutQuart)
        .OnComplete(BindRef(this, &PixelLobby::OnScaleDown));
    eng::DOScale(trans, eng::Vector3(SMALL_SCALE.x, SMALL_SCALE.y, 1.0f), DURATION)
        .SetEase(eng::Ease::OutQuart);
    transPixelGroupParent->gameObject()->SetActive(false);
    startBalloon->Hide();
    PixelGroup::Unselect();
}

// The flag is dropped before the callback runs, so one clear advances the map once, even if the
// callback opens the screen again.
void PixelLobby::OnScaleDown() {
    Hide();
    if (_bClearStage) {
        _bClearStage = false;
        if (delegateNextStage) {
            delegateNextStage();
        }
    }
}

void PixelLobby::Refresh() {
    _nPrevSelectLevel = -1;
}
