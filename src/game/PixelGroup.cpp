/*
 * Runs a group of pixels as a clickable thumbnail in the lobby. `AddPixel` collects the pixels,
 * `Spread` sends them from the picture into the thumbnail, a click selects the group, and
 * `ReturnPixelsCorotine` sends them home and starts the coin effect. Both trips share the move and
 * cell counters, so each resets them at its start. The lobby is reached through the delegates of
 * `PixelLobbyLink`, which may be unset and are tested before each call.
 */
#include "game/PixelGroup.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/AnimationPlayer.h"
#include "frame/Utility.h"
#include "frame/YieldInstructionCache.h"
#include "game/EffectManager.h"
#include "game/EffectTakeGoods.h"
#include "game/Pixel.h"
#include "game/PixelLobbyLink.h"
#include "game/TutorialManager.h"
#include "sound/SoundManager.h"

#include <algorithm>
#include <random>

namespace {

// Both ends are included, and the left and right ranges meet at −31 and −30 without overlapping.
constexpr int LEFT_MIN_X = -278;
constexpr int LEFT_MAX_X = -31;
constexpr int RIGHT_MIN_X = -30;
constexpr int RIGHT_MAX_X = 214;
constexpr int MIN_Y = -448;
constexpr int MAX_Y = -176;
constexpr float RETURN_WAIT_SECONDS = 0.2f;

int RandomInclusive(int from_, int to_) {
    return std::uniform_int_distribution<int>(from_, to_)(Utility::Random());
}

} // namespace

void PixelGroup::NexoAwake() {
    TransformBehaviour::NexoAwake();
    buttonThumbnail->AddListener([this] { OnClickStart(); });
}

// Has to run before the group is filled again, because `AddPixel` appends to the list. The pixels
// themselves are left untouched.
void PixelGroup::ResetData() {
    _listPixel.clear();
    _nPixelTotalCount = 0;
    _nPixelDivideCount = 0;
}

void PixelGroup::SetTransformData(eng::Vector2 vecPosition_) {
    cachedTransform()->SetLocalScale(eng::Vector3::One());
    cachedTransform()->SetLocalPosition(vecPosition_);
}

void PixelGroup::SetThumbLocalPosition(eng::Vector2 vecPosition_) {
    buttonThumbnail->transform()->SetLocalPosition(vecPosition_);
}

eng::Vector2 PixelGroup::thumbLocalPosition() const {
    const eng::Vector3 position = buttonThumbnail->transform()->localPosition();
    return {position.x, position.y};
}

void PixelGroup::SetCountText(int nCount_) {
    textCount->SetText(std::to_string(nCount_));
}

void PixelGroup::SetPixelColor(int nIndex_, eng::Color color_) {
    arrImagePixel[static_cast<std::size_t>(nIndex_)]->SetColor(color_);
}

// The first pixels also colour the thumbnail's cells in order, with alpha forced to 1 so that a
// cell is never see-through; later pixels only count.
void PixelGroup::AddPixel(Pixel* pixel_) {
    pixel_->Hide();
    if (_listPixel.size() < THUMB_PIXEL_COUNT) {
        eng::Color color = pixel_->GetColor();
        color.a = 1.0f;
        SetPixelColor(static_cast<int>(_listPixel.size()), color);
    }
    _listPixel.push_back(pixel_);
    _nPixelTotalCount = static_cast<int>(_listPixel.size());
    // How many pixels stand for one cell: with 16 cells, 40 pixels give 2, and fewer than 16 give
    // 0, which `IsCellStep` has to guard against.
    _nPixelDivideCount = _nPixelTotalCount / THUMB_PIXEL_COUNT;
}

eng::Vector2 PixelGroup::GetPixelPositionFromThumbnailPosition() const {
    return thumbLocalPosition() + GATHER_OFFSET;
}

void PixelGroup::Spread(bool bLeft_) {
    aniSelect->gameObject()->SetActive(false);
    buttonThumbnail->gameObject()->SetActive(true);
    cachedTransform()->SetAsLastSibling();
    _nPixelMoveCount = 0;
    _nActiveCount = 0;

    const int x =
        bLeft_ ? RandomInclusive(LEFT_MIN_X, LEFT_MAX_X) : RandomInclusive(RIGHT_MIN_X, RIGHT_MAX_X);
    const eng::Vector3 own = cachedTransform()->localPosition();
    const eng::Vector2 place(static_cast<float>(x), static_cast<float>(RandomInclusive(MIN_Y, MAX_Y)));
    // The place is drawn in the space of the group's parent, but the thumbnail is positioned
    // inside the group. With the group at (100, 0), a place of (−130, −200) becomes (−230, −200).
    // This relies on the group's scale of 1.
    SetThumbLocalPosition(place - eng::Vector2(own.x, own.y));

    const eng::Vector2 target = GetPixelPositionFromThumbnailPosition();
    for (std::size_t i = 0; i < _listPixel.size(); ++i) {
        Pixel* pixel = _listPixel[i];
        // Blackened before it is shown, and before `Spread`, which fades to the colour kept here.
        pixel->SetTransparent();
        pixel->Show();
        pixel->Spread(static_cast<int>(i), target, [this] { OnSpread(); });
    }
    SetCountText(0);
    SetCellsActive(false);
}

// True when the current move should switch one more cell. With 40 pixels it holds at moves 2, 4
// and so on up to 32; the cap on `_nActiveCount` stops it for the remaining 8. The first test also
// keeps the modulo from dividing by zero.
bool PixelGroup::IsCellStep() const {
    return _nPixelDivideCount > 0 && _nPixelMoveCount % _nPixelDivideCount == 0 &&
           _nActiveCount < THUMB_PIXEL_COUNT;
}

void PixelGroup::OnSpread() {
    ++_nPixelMoveCount;
    if (IsCellStep()) {
        arrImagePixel[static_cast<std::size_t>(_nActiveCount)]->gameObject()->SetActive(true);
        ++_nActiveCount;
    }
    SetCountText(_nPixelMoveCount);
    // The last arrival ends the trip. This needs one callback from each pixel, since a missing one
    // would leave the pixels shown and the count short.
    if (_nPixelMoveCount == _nPixelTotalCount) {
        for (Pixel* pixel : _listPixel) {
            pixel->Hide();
        }
        // A group of fewer than 16 pixels switches no cell on its way in; show its colours now.
        ShowFilledCells();
        TutorialManager::Ask(TutorialManager::E_Type::PIXEL_GROUP);
    }
}

// The first pixel speaks for all, as `Spread` shows them together and the last arrival hides them
// together. It is also true while that pixel flies home.
bool PixelGroup::IsSpreading() const {
    return !_listPixel.empty() && _listPixel.front()->IsShowSelf();
}

bool PixelGroup::IsSelected() const {
    return selected && selected.Get() == aniSelect->gameObject();
}

void PixelGroup::OnClickStart() {
    PixelLobbyLink* lobby = PixelLobbyLink::Instance();
    // A click on the selected group takes the selection back, and the lobby is told with a null
    // group.
    if (IsSelected()) {
        if (lobby->delegateSelectGroup) {
            lobby->delegateSelectGroup(nullptr);
        }
        Unselect();
        return;
    }
    if (IsSpreading()) {
        return;
    }
    // Hides the highlight selected before, which may belong to another group, so that only one is
    // shown.
    Unselect();
    SoundManager::Instance()->sfx()->Play(E_SFX::button);
    cachedTransform()->SetAsLastSibling();
    aniSelect->gameObject()->SetActive(true);
    selected = aniSelect->gameObject();
    AnimationPlayer::PlayMecanim(aniSelect.Get(), "pixelgroup_select");
    if (lobby->delegateSelectGroup) {
        lobby->delegateSelectGroup(this);
    }
}

void PixelGroup::Unselect() {
    if (eng::SceneObject* shown = selected.Get()) {
        shown->SetActive(false);
    }
    selected.Reset();
}

void PixelGroup::SetCellsActive(bool bActive_) {
    for (const auto& cell : arrImagePixel) {
        cell->gameObject()->SetActive(bActive_);
    }
}

// Cells beyond the number of pixels stay off: a group of 5 shows the first 5 cells.
void PixelGroup::ShowFilledCells() {
    const std::size_t filled = std::min<std::size_t>(_listPixel.size(), THUMB_PIXEL_COUNT);
    for (std::size_t i = 0; i < arrImagePixel.size(); ++i) {
        arrImagePixel[i]->gameObject()->SetActive(i < filled);
    }
}

// Puts the thumbnail into its finished state directly, without the burst.
void PixelGroup::ShowWaiting() {
    aniSelect->gameObject()->SetActive(false);
    buttonThumbnail->gameObject()->SetActive(true);
    ShowFilledCells();
}

// Sends one pixel home per frame, so 60 pixels take 60 frames to leave. The cover raised here
// stays until `OnTakeGoods` lowers it. The routine uses the group's members after each wait, so
// the group has to outlive it.
eng::Routine PixelGroup::ReturnPixelsCorotine(bool bADCoin_) {
    PixelLobbyLink* lobby = PixelLobbyLink::Instance();
    if (lobby->delegateClearGroupCover) {
        lobby->delegateClearGroupCover(true);
    }
    cachedTransform()->SetAsLastSibling();
    _nPixelMoveCount = 0;
    _nActiveCount = 0;
    for (Pixel* pixel : _listPixel) {
        pixel->Show();
        pixel->SetGroupIndex(-1);
        pixel->ReturnToOriginalPosition();
        ++_nPixelMoveCount;
        if (IsCellStep()) {
            // Cells go out from the last to the first: index 15, then 14, and so on. In a group of
            // fewer than 16 pixels none does, and they vanish with the button.
            arrImagePixel[static_cast<std::size_t>(THUMB_PIXEL_COUNT - 1 - _nActiveCount)]
                ->gameObject()
                ->SetActive(false);
            ++_nActiveCount;
        }
        SetCountText(_nPixelTotalCount - _nPixelMoveCount);
        co_await eng::NextFrame{};
    }
    co_await YieldInstructionCache::WaitForSeconds(RETURN_WAIT_SECONDS);
    buttonThumbnail->gameObject()->SetActive(false);
    const eng::Vector3 from = buttonThumbnail->transform()->position();
    EffectManager* effects = EffectManager::Instance();
    // The coins were saved with the win; landing counts the goods bar up to them.
    effects->TakeGoods({from.x, from.y}, EffectTakeGoods::E_Type::COIN, 0, [this] { OnTakeGoods(); });
    // The extra effect gets no callback, so `OnTakeGoods` is tied to the first effect alone.
    if (bADCoin_) {
        effects->TakeGoods({from.x, from.y}, EffectTakeGoods::E_Type::COIN_AD, 0);
    }
}

// Ends the return: the cover comes off first, then the lobby checks whether the stage is cleared.
void PixelGroup::OnTakeGoods() {
    PixelLobbyLink* lobby = PixelLobbyLink::Instance();
    if (lobby->delegateClearGroupCover) {
        lobby->delegateClearGroupCover(false);
    }
    if (lobby->delegateCheckClearStage) {
        lobby->delegateCheckClearStage();
    }
}
