/*
 * Runs the lobby's map, which shows one section at a time: its level thumbnails, the bonus and
 * next-section entries and the arrows. NexoAwake wires the children's taps to this class, and
 * SetData fills the page. A change of section slides the map out, swaps the contents while it is
 * away and slides it in from the other side, with the arrows and the next-section button disabled
 * meanwhile. After a cleared level, PlayNextStage plays the clear animation with a cover up, and
 * its end refreshes the page.
 */
#include "lobby/WorldMap.h"

#include "data/TableManager.h"
#include "data/Table_stringtableRow.h"
#include "data/UserInfo.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/AnimationPlayer.h"
#include "frame/BindRef.h"
#include "frame/E_Resource.h"
#include "frame/Utility.h"
#include "game/GameLoading.h"
#include "lobby/LevelThumb.h"
#include "lobby/NextSection.h"
#include "lobby/PixelLobby.h"
#include "lobby/PixelShower.h"
#include "lobby/WorldMapDirection.h"
#include "popups/CoverManager.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "services/FirebaseManager.h"
#include "sound/SFXPlayer.h"
#include "sound/SoundManager.h"
#include "ui/CommonResource.h"

namespace {

std::string LocalString(int nId_) {
    const auto* row = TableManager::Instance()->Get<Table_stringtableRow>(nId_);
    return row ? row->GetLocalString() : std::string();
}

int LevelCount() {
    return static_cast<int>(CommonResource::Instance()->arrPixelResource.size());
}

} // namespace

// Fills rows of three from the top, with the middle column at x 0. Index 5 is row 1, column 2, so
// it lands at x THUMB_SPACE_X, one THUMB_SPACE_Y below the top row.
eng::Vector2 WorldMap::ThumbPosition(int nIndex_) {
    const int row = nIndex_ / 3;
    const int column = nIndex_ % 3;
    return {THUMB_SPACE_X * static_cast<float>(column) - THUMB_SPACE_X,
            THUMB_TOP_Y - THUMB_SPACE_Y * static_cast<float>(row)};
}

void WorldMap::NexoAwake() {
    // Thumbnails, entries and arrows are children of the map: they go when it goes.
    for (const auto& thumb : arrLevelThumb) {
        thumb->delegateClickStart = [this](int nLevel_) { OnClickLevelStart(nLevel_); };
    }
    pixelShower->levelThumbLast = arrLevelThumb.back();
    pixelShower->delegateClickStart = [this] { OnClickPixelShower(); };
    nextSection->levelThumbLast = arrLevelThumb.back();
    nextSection->levelThumbFirst = arrLevelThumb.front();
    nextSection->pixelShower = pixelShower;
    nextSection->delegateClickStart = [this] { OnClickNextSection(); };
    worldMapDirection->delegatePrev = [this] { OnPrevDirection(); };
    worldMapDirection->delegateNext = [this] { OnNextDirection(); };
    worldMapDirection->Bind();
    pixelLobby->delegateNextStage = [this] { PlayNextStage(); };
    aniClearStage->gameObject()->SetActive(false);
    pixelLobby->Hide();
}

void WorldMap::SetData() {
    SetData(UserInfo::Instance()->currentSection());
}

void WorldMap::SetData(int nCurrentSection_) {
    textSectionTitle->SetText(
        Utility::UseStringBuilder(LocalString(Table_stringtableRow::SECTION_TITLE), nCurrentSection_ + 1));
    // Sections count from 0 and levels from 1: section 0 starts at level 1, section 1 at
    // LEVEL_PER_SECTION + 1.
    for (int i = 0; i < GameConfig::LEVEL_PER_SECTION; ++i) {
        arrLevelThumb[static_cast<std::size_t>(i)]->SetData(GameConfig::LEVEL_PER_SECTION * nCurrentSection_ +
                                                            i + 1);
    }
    // In this order: the next-section rule reads the bonus entry's marker.
    const bool bBonusNotDue = pixelShower->SetData();
    const bool bNextNotDue = nextSection->SetData();
    worldMapDirection->SetShowNextButton(bBonusNotDue && bNextNotDue);
}

// Puts the current level's picture on its thumbnail. It does nothing while the bonus or
// next-section entry is current, once the levels have run out, or when another section is on show;
// in that last case GetLevelThumb would give a thumbnail that stands for a different level.
void WorldMap::CreateCurrentTexture() {
    if (pixelShower->isCurrent() || nextSection->isCurrent()) {
        return;
    }
    UserInfo* user = UserInfo::Instance();
    const int level = user->currentLevel();
    if (level > LevelCount() || user->selectSection() != user->currentSection()) {
        return;
    }
    pixelLobby->CreateCurrentTexture(level);
    if (LevelThumb* thumb = GetLevelThumb(level); thumb && pixelLobby->sprite()) {
        thumb->imageThumb->SetSprite(pixelLobby->sprite());
    }
}

// Finds the slot by remainder, so level 1 and level LEVEL_PER_SECTION + 1 both give slot 0. The
// caller has to make sure that the level's section is the one shown. A level below 1 gives null.
LevelThumb* WorldMap::GetLevelThumb(int nLevel_) const {
    if (nLevel_ < 1) {
        return nullptr;
    }
    return arrLevelThumb[static_cast<std::size_t>((nLevel_ - 1) % GameConfig::LEVEL_PER_SECTION)].Get();
}

// More than a test: when the cleared level equals the number of levels, it also opens a popup and
// logs the event.
bool WorldMap::IsLastLevel() {
    const int cleared = UserInfo::Instance()->clearedLevel();
    if (cleared != LevelCount()) {
        return false;
    }
    if (auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon)) {
        popup->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::OK, nullptr, nullptr)
            ->SetTextID(Table_stringtableRow::LAST_LEVEL);
    }
    FirebaseManager::AnalyticsLogEvent("LastLevel", "level", cleared);
    return true;
}

// Accepts levels from 1 to one past the last cleared, within those that exist: with 7 cleared, 8
// starts and 9 is ignored. The lower bound also keeps out the levels for which GetLevelThumb
// returns null.
void WorldMap::OnClickLevelStart(int nLevel_) {
    UserInfo* user = UserInfo::Instance();
    if (nLevel_ <= 0 || nLevel_ > user->clearedLevel() + 1 || nLevel_ > LevelCount()) {
        return;
    }
    user->selectLevel = nLevel_;
    const eng::Vector3 position = GetLevelThumb(nLevel_)->transform()->position();
    pixelLobby->ScaleUp(nLevel_, {position.x, position.y});
}

void WorldMap::OnClickPixelShower() {
    GameLoading::Instance()->ShowFromLobby(nullptr, false);
}

// Section 0 is left at once; from a later section the popup opens instead of the slide.
void WorldMap::OnClickNextSection() {
    if (IsLastLevel()) {
        return;
    }
    if (UserInfo::Instance()->currentSection() <= 0) {
        ExecuteNextSection();
        return;
    }
    (void)PopupManager::Instance()->Show(E_Resource::PopupNextSection);
}

// The section is added and the page refilled in the completion callback, once the old page has
// slid out; done sooner, the thumbnails would change in plain sight.
void WorldMap::ExecuteNextSection() {
    SoundManager::Instance()->sfx()->Play(E_SFX::next_section);
    nextSection->goCurrent->SetActive(false);
    UserInfo::Instance()->SetClearedBonusStage(0);
    EnableDirection(false);
    eng::DOLocalMoveX(transMap.Get(), -MOVE_SECTION_POSITION, SECTION_MOVE_SPEED)
        .OnComplete(BindRef(this, [](WorldMap& self_) {
            UserInfo::Instance()->AddSection();
            self_.SetData(UserInfo::Instance()->currentSection());
            self_.CreateCurrentTexture();
            self_.SlideIn(MOVE_SECTION_POSITION);
        }));
}

void WorldMap::ClearPixelShower() {
    pixelShower->goCurrent->SetActive(false);
    UserInfo::Instance()->SetClearedBonusStage(1);
    SetData();
}

void WorldMap::OnPrevDirection() {
    SlidePage(-1);
}

void WorldMap::OnNextDirection() {
    SlidePage(1);
}

// Step 1 moves the map to -MOVE_SECTION_POSITION, and OnSlideOut brings it in from
// +MOVE_SECTION_POSITION; step -1 mirrors both. The arrows are disabled first, so a second tap
// cannot start another slide meanwhile.
void WorldMap::SlidePage(int nStep_) {
    EnableDirection(false);
    eng::DOLocalMoveX(transMap.Get(), -MOVE_SECTION_POSITION * static_cast<float>(nStep_), SECTION_MOVE_SPEED)
        .OnComplete(BindRef(this, [nStep_](WorldMap& self_) { self_.OnSlideOut(nStep_); }));
}

void WorldMap::OnSlideOut(int nStep_) {
    UserInfo* user = UserInfo::Instance();
    const int target = user->selectSection() + nStep_;
    user->SetSection(target);
    SetData(target);
    CreateCurrentTexture();
    SlideIn(MOVE_SECTION_POSITION * static_cast<float>(nStep_));
}

void WorldMap::SlideIn(float nFromX_) {
    transMap->SetLocalPosition(eng::Vector3(nFromX_, 0.0f, 0.0f));
    eng::DOLocalMoveX(transMap.Get(), 0.0f, SECTION_MOVE_SPEED).OnComplete(BindRef(this, [](WorldMap& self_) {
        self_.EnableDirection(true);
        self_.worldMapDirection->SetButtonShow();
    }));
}

void WorldMap::EnableDirection(bool b_) {
    worldMapDirection->SetButtonEnabled(b_);
    nextSection->EnableButton(b_);
}

// The page keeps its old state until OnPlayNextStage, which also takes the cover down. With no
// level cleared there is no thumbnail, and the animation plays where it last stood.
void WorldMap::PlayNextStage() {
    CoverManager::Instance()->ShowImmediately(CoverManager::E_Type::PLAY_NEXT_STAGE, false);
    UserInfo::Instance()->SetClearedBonusStage(0);
    LevelThumb* thumb = GetLevelThumb(UserInfo::Instance()->clearedLevel());
    if (thumb) {
        aniClearStage->transform()->SetLocalPosition(thumb->transform()->localPosition());
    }
    aniClearStage->gameObject()->SetActive(true);
    AnimationPlayer::PlayMecanim(aniClearStage.Get(), "worldmap_clear",
                                 BindRef(this, &WorldMap::OnPlayNextStage));
}

void WorldMap::OnPlayNextStage() {
    aniClearStage->gameObject()->SetActive(false);
    // Comes before CreateCurrentTexture, which asks the two entries whether they are current and
    // needs them up to date.
    SetData();
    CoverManager::Instance()->Hide(CoverManager::E_Type::PLAY_NEXT_STAGE);
    CreateCurrentTexture();
    if (UserInfo::Instance()->clearedLevel() + 1 == GameConfig::REVIEW_LEVEL) {
        PopupManager::Instance()->Show(E_Resource::PopupReview);
    }
}
