/*
 * Runs the tile game as a state machine over a fixed pool of tiles. Show lays out a group,
 * SetReady waits for the first tap, and each accepted tap goes through CheckCorrect, which takes
 * the lowest tile, feeds in the next and sends a streak to the small picture. The picture and
 * counter change later, when OnCollect is called. A wrong tap or the end of time leads to
 * FailGame, and an emptied tile list leads to CoClear. Popups are reached through delegates, and
 * play comes back through Resume, ContinueGame or RestartGame.
 */
#include "game/Game.h"

#include "data/TableManager.h"
#include "data/Table_levelRow.h"
#include "data/UserInfo.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/AnimationPlayer.h"
#include "frame/BindRef.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/ShakeManager.h"
#include "frame/Utility.h"
#include "frame/YieldInstructionCache.h"
#include "game/EffectManager.h"
#include "game/GameState.h"
#include "game/InGamePixel.h"
#include "game/Pixel.h"
#include "game/PixelManager.h"
#include "game/TutorialManager.h"
#include "sound/SoundManager.h"
#include "ui/CommonResource.h"
#include "ui/art/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr float STATE_MOVE_SECONDS = 0.2f;
// The count is large enough that the shake is ended by the Stop call in ShowFail, not by running
// out.
constexpr int SHAKE_COUNT = 2000000;
constexpr float SHAKE_RANGE = 15.0f;
constexpr float SHAKE_WAIT = 0.002f;
constexpr float FAIL_WAIT_SECONDS = 0.3f;
constexpr float CLEAR_WAIT_SECONDS = 0.5f;
constexpr float JUMP_TIME_SHARE = 0.8f;
constexpr float JUMP_STEP_SHARE = 0.3f;
constexpr float JUMP_END_SECONDS = 0.5f;
// The slot right above the starting layout: -370 + 180 * 8 = 1070, while the eighth tile stands at
// 890. A tile created here drops one row together with the others and lands in that top place.
constexpr float NEW_TILE_Y = Game::MIN_POSI_Y + Game::SPACE_Y * Game::LAYOUT_COUNT;

} // namespace

void Game::NexoAwake() {
    SceneBase<Game>::NexoAwake();
    Hide();
    for (int i = 0; i < static_cast<int>(arrButton.size()); ++i) {
        arrButton[static_cast<std::size_t>(i)]->AddListener([this, i] { OnClickButton(i); });
    }
    _listInGamePixelPool.reserve(POOL_COUNT);
    for (int i = 0; i < POOL_COUNT; ++i) {
        auto* tile = prefabInGamePixel.Instantiate<InGamePixel>(transPixelParent.Get());
        tile->Hide();
        _listInGamePixelPool.push_back(tile);
    }
    _listUsePixel.reserve(POOL_COUNT);
    gameState->delegateTimeOver = [this] { FailGame(); };
    // Only PLAYING answers true, so waiting for the first tap, a jump, a pause and both endings
    // all count as not playing.
    gameState->delegateIsPlaying = [this] { return _eState == E_State::PLAYING; };
    buttonPause->AddListener([this] { OnClickPause(); });
    EffectManager::Instance()->SetCollectTarget(this);
}

void Game::Term() {
    // The manager holds a pointer to this game, so it is cleared on teardown, unless the manager
    // is already gone.
    if (EffectManager::HasInstance()) {
        EffectManager::Instance()->SetCollectTarget(nullptr);
    }
}

void Game::OnCollect(int nIndex_) {
    SetPixel(nIndex_);
    gameState->SetRemainCount(nIndex_);
}

bool Game::IsShow() const {
    return gameObject()->activeInHierarchy();
}

void Game::MoveStateBar(float nY_) {
    eng::DOLocalMoveY(gameState->cachedTransform(), nY_, STATE_MOVE_SECONDS);
}

// Resets the whole round and lays out the first tiles, but leaves the state at NONE, where taps
// are ignored until SetReady is called. The list is copied as pointers, so the pixels themselves
// must outlive the round.
void Game::Show(const std::vector<Pixel*>& listPixel_,
                const std::array<eng::Ref<eng::Image>, 16>& arrImageThumb_, int nSelectGroupIndex_) {
    SceneBase<Game>::Show();
    ContainerRouting::Instance()->ePlace = E_Place::GAME;

    Utility::ShuffleList(_listInGamePixelPool);
    for (InGamePixel* tile : _listInGamePixelPool) {
        tile->Hide();
    }
    MoveStateBar(STATE_Y);
    transTouch->gameObject()->SetActive(false);
    goJump->SetActive(false);
    aniFail->gameObject()->SetActive(false);
    _listUsePixel.clear();
    // A failure shakes this same transform, so a new round puts it back at the origin.
    transform()->SetLocalPosition({0, 0});

    // RestartGame passes the member list itself, in which case there is nothing to copy.
    if (&listPixel_ != &_listPixel) {
        _listPixel = listPixel_;
    }
    _arrImageThumb = arrImageThumb_;
    _nSelectPixelGroupIndex = nSelectGroupIndex_;
    _nPixelListIndex = 0;
    _nPixelTotalCount = static_cast<int>(_listPixel.size());
    _nPrevTypeIndex = 0;
    _eState = E_State::NONE;
    _nPoolIndex = 0;
    _nCurrentPosiY = MIN_POSI_Y;
    for (int i = 0; i < LAYOUT_COUNT; ++i) {
        CreatePixel(true);
    }

    const Table_levelRow* level =
        TableManager::Instance()->Get<Table_levelRow>(UserInfo::Instance()->selectLevel);
    _nSecondsPerPixel = level ? level->seconds_per_pixel : 0.0f;
    gameState->SetData(_nPixelTotalCount, _nSecondsPerPixel * static_cast<float>(_nPixelTotalCount));
    CreateSprite();
}

// Puts the next pixel of the group on screen, or does nothing once the group is used up; that is
// how the tile list finally runs empty. Starting tiles stack upwards from -370 in steps of 180,
// and later ones enter at NEW_TILE_Y.
void Game::CreatePixel(bool bInit_) {
    if (_nPixelListIndex >= _nPixelTotalCount) {
        return;
    }
    // Tiles are reused in a ring. With 10 in the pool and at most 8 laid out, the next slot is
    // free, and a tile just taken rests until the third creation after it.
    _nPoolIndex = (_nPoolIndex + 1) % POOL_COUNT;
    InGamePixel* tile = _listInGamePixelPool[static_cast<std::size_t>(_nPoolIndex)];
    _listUsePixel.push_back(tile);
    tile->Show();
    std::uniform_int_distribution<int> column(0, 3);
    int type = column(Utility::Random());
    // Draws again until the column differs from the previous one, so two tiles in a row never need
    // the same button. As the previous column starts at 0, the first tile of a round falls in
    // columns 1 to 3.
    while (type == _nPrevTypeIndex) {
        type = column(Utility::Random());
    }
    _nPrevTypeIndex = type;
    const Pixel* pixel = _listPixel[static_cast<std::size_t>(_nPixelListIndex)];
    tile->SetData(pixel->index(), PixelManager::Instance()->GetPixelColor(pixel->index()), type,
                  bInit_ ? _nCurrentPosiY : NEW_TILE_Y);
    if (bInit_) {
        _nCurrentPosiY += SPACE_Y;
    }
    ++_nPixelListIndex;
}

void Game::SetReady() {
    _eState = E_State::READY;
    ShowTouch();
    goJump->SetActive(false);
}

// Points the touch marker at the button for the lowest tile. The tutorial check runs when the
// bar's tween completes, so callers may set READY just after this call.
void Game::ShowTouch() {
    // The tutorial lifts the state bar once it has stopped moving, and only before the first tap.
    eng::DOLocalMoveY(gameState->cachedTransform(), STATE_Y, STATE_MOVE_SECONDS)
        .OnComplete(BindRef(this, [](Game& self_) {
            if (self_._eState == E_State::READY) {
                TutorialManager::Ask(TutorialManager::E_Type::INGAME);
            }
        }));
    if (_listUsePixel.empty()) {
        return;
    }
    const int column = _listUsePixel.front()->typeIndex();
    const eng::Vector3 button = arrButton[static_cast<std::size_t>(column)]->transform()->position();
    transTouch->gameObject()->SetActive(true);
    transTouch->SetPosition({button.x, button.y, 0.0f});
}

// While playing, any tap is judged. In READY only the lowest tile's own column is accepted, so the
// first tap cannot fail the game; in the other states taps are dropped.
void Game::OnClickButton(int nIndex_) {
    if (_eState == E_State::PLAYING) {
        CheckCorrect(nIndex_);
    } else if (_eState == E_State::READY && !_listUsePixel.empty() &&
               _listUsePixel.front()->typeIndex() == nIndex_) {
        transTouch->gameObject()->SetActive(false);
        _eState = E_State::PLAYING;
        CheckCorrect(nIndex_);
    }
}

// The drop is subtracted in the parent's local units before the transform, so it scales with the
// tile area.
eng::Vector2 Game::TileWorldPosition(const InGamePixel& tile_, float nDropY_) const {
    const eng::Vector3 local = const_cast<InGamePixel&>(tile_).cachedTransform()->localPosition();
    return transPixelParent->TransformPoint({local.x, local.y - nDropY_});
}

// Judges one tap against the lowest tile, which is the front of the list. CoJump calls it too, so
// it does not rely on the state being PLAYING.
void Game::CheckCorrect(int nIndex_) {
    if (_listUsePixel.empty()) {
        return;
    }
    InGamePixel* lowest = _listUsePixel.front();
    if (nIndex_ != lowest->typeIndex()) {
        ShowFail(nIndex_);
        return;
    }
    const int skin = UserInfo::Instance()->buttonSkin().currentSkin;
    EffectManager* effects = EffectManager::Instance();
    if (skin != 0) {
        // The sparks appear one row below the tile: for a tile at rest at -370 that is -550.
        effects->ButtonSkin(TileWorldPosition(*lowest, SPACE_Y));
    }
    if (const ButtonSkinInfo* info = CommonResource::Instance()->GetButtonSkin(skin);
        info && !info->audioClip().empty()) {
        const std::size_t pick = info->audioClip().size() < 2
                                     ? 0
                                     : std::uniform_int_distribution<std::size_t>(
                                           0, info->audioClip().size() - 1)(Utility::Random());
        SoundManager::Instance()->sfx()->Play(info->audioClip()[pick]);
    }
    // Position, colour and index are read before the tile is hidden and goes back to the pool.
    const eng::Vector2 from = TileWorldPosition(*lowest, 0.0f);
    const eng::Color color = lowest->image->color();
    const int pixelIndex = lowest->index();
    lowest->Hide();
    // The new tile joins the list before the move below, so it drops with the rest, from 1070 to
    // 890.
    CreatePixel(false);
    _listUsePixel.erase(_listUsePixel.begin());
    for (InGamePixel* tile : _listUsePixel) {
        tile->MoveDown(SPACE_Y, MOVE_SPEED);
    }
    gameState->Correct();
    effects->CollectLine(from, pixelIndex, color);
    if (_listUsePixel.empty()) {
        // Leaving PLAYING at once keeps further taps from being judged during the wait in CoClear.
        _eState = E_State::CLEAR;
        StartRoutine(CoClear());
    }
}

eng::Routine Game::CoClear() {
    co_await YieldInstructionCache::WaitForSeconds(CLEAR_WAIT_SECONDS);
    if (delegateClear) {
        delegateClear(_arrImageThumb, _nPixelTotalCount, gameState->remainSeconds());
    } else {
        Debug::Log("the group is won; no clear popup is installed, the game stays cleared");
    }
}

// Sets FAIL first, so taps during the flash are dropped. When the flash ends, the shake is
// stopped, and FailGame follows after a short wait.
void Game::ShowFail(int nIndex_) {
    _eState = E_State::FAIL;
    eng::Transform* flash = aniFail->transform();
    const eng::Vector3 button = arrButton[static_cast<std::size_t>(nIndex_)]->transform()->localPosition();
    // Only the horizontal position is taken from the tapped button, and it is a local one, so
    // buttons and flash need the same horizontal origin.
    flash->SetLocalPosition({button.x, flash->localPosition().y});
    ShakeManager* shake = ShakeManager::Instance();
    shake->Regist(transform());
    shake->Shake(SHAKE_COUNT, SHAKE_RANGE, SHAKE_WAIT);
    aniFail->gameObject()->SetActive(true);
    SoundManager::Instance()->sfx()->Play(E_SFX::incorrect);
    AnimationPlayer::PlayMecanim(aniFail.Get(), "flicker_fail", [this] {
        ShakeManager::Instance()->Stop();
        StartRoutine(CoFailAfterFlash());
    });
}

eng::Routine Game::CoFailAfterFlash() {
    co_await YieldInstructionCache::WaitForSeconds(FAIL_WAIT_SECONDS);
    FailGame();
}

// Reached after the flash of a wrong tap, or straight from the time-over delegate, which is why
// the state is set here again.
void Game::FailGame() {
    _eState = E_State::FAIL;
    if (delegateFail) {
        delegateFail();
    }
    MoveStateBar(STATE_FAIL_Y);
}

void Game::Jump() {
    StartRoutine(CoJump());
}

// Takes tiles by tapping the right column for the player, one every 0.15 * 0.3 = 0.045 seconds. As
// JUMP does not count as playing, each tile is charged here at 80% of its time; at 1 second per
// pixel, ten tiles cost 8 seconds.
eng::Routine Game::CoJump() {
    _eState = E_State::JUMP;
    goJump->SetActive(true);
    // With the default rounding mode halves go to the even number, so 12.5 gives 12 and 13.5 gives
    // 14.
    const int count =
        static_cast<int>(std::nearbyint(static_cast<float>(_nPixelTotalCount) * GameConfig::JUMP_WITH_AD));
    for (int i = 0; i < count && !_listUsePixel.empty(); ++i) {
        CheckCorrect(_listUsePixel.front()->typeIndex());
        gameState->SetRemainSeconds(
            std::max(0.0f, gameState->remainSeconds() - JUMP_TIME_SHARE * _nSecondsPerPixel));
        co_await YieldInstructionCache::WaitForSeconds(MOVE_SPEED * JUMP_STEP_SHARE);
    }
    co_await YieldInstructionCache::WaitForSeconds(JUMP_END_SECONDS);
    SetReady();
}

void Game::OnClickPause() {
    SoundManager::Instance()->sfx()->Play(E_SFX::button);
    Pause();
}

// Works only from PLAYING, so a pause request is ignored before the first tap, during a jump and
// after an ending.
void Game::Pause() {
    if (_eState != E_State::PLAYING) {
        return;
    }
    _eState = E_State::PAUSE;
    if (delegatePause) {
        delegatePause();
    }
}

// Returns to READY rather than PLAYING, so play goes on only once the player taps the marked
// column.
void Game::Resume() {
    ShowTouch();
    _eState = E_State::READY;
}

// Keeps the tiles as they stood, since a wrong tap removes none. The added time is capped at the
// round's original time: with 28 of 30 seconds left, a bonus of 10 gives 30.
void Game::ContinueGame() {
    aniFail->gameObject()->SetActive(false);
    gameState->SetRemainSeconds(std::min(gameState->remainSeconds() + GameConfig::CONTINUE_SECONDS,
                                         gameState->originalRemainSeconds()));
    ShowTouch();
    _eState = E_State::READY;
}

void Game::RestartGame() {
    Show(_listPixel, _arrImageThumb, _nSelectPixelGroupIndex);
    gameState->SetRemainCount();
    SetReady();
}

void Game::ChangeButtonSkin(int n_) {
    const ButtonSkinInfo* skin = CommonResource::Instance()->GetButtonSkin(n_);
    for (std::size_t i = 0; i < arrButtonImage.size(); ++i) {
        eng::Image* icon = arrButtonImage[i].Get();
        // Skin 0 has no column icons, so they are hidden, yet the button faces below still take
        // its colours when its entry exists.
        const eng::SpritePtr sprite =
            skin && n_ != 0 ? skin->skinArt.ColumnIcon(static_cast<int>(i)) : nullptr;
        icon->gameObject()->SetActive(sprite != nullptr);
        if (skin) {
            if (auto* face = dynamic_cast<eng::Image*>(arrButton[i]->targetGraphic.Get())) {
                face->SetSprite(art::UiSprites::ColumnButton(skin->skinArt.columnColors[i]));
            }
        }
        if (sprite) {
            icon->SetSprite(sprite);
            icon->preserveAspect = true;
        }
    }
}

// Fits the picture into 210 units by its longer side. A 20 by 30 picture gets cells of 210 / 30 =
// 7 units and a size of 140 by 210. The lower bound of 1 keeps an empty picture from causing a
// zero-sized texture or a division by zero.
void Game::CreateSprite() {
    PixelManager* model = PixelManager::Instance();
    const PixelColorData& colors = model->pixelColorData();
    const int w = std::max(colors.w, 1);
    const int h = std::max(colors.h, 1);
    _texture = std::make_shared<eng::Texture2D>(w, h);
    _texture->filterMode = eng::FilterMode::Point;
    model->PaintPicture(*_texture);
    _nTextureSize = std::max(colors.LongerSide(), 1);
    _nRatioWidth = SMALL_PICTURE_SIZE / static_cast<float>(_nTextureSize * PixelManager::PIXEL_UNIT);
    const float cell = PIXEL_SIZE / static_cast<float>(_nTextureSize);
    imagePixel->transform()->SetSizeDelta({cell * static_cast<float>(w), cell * static_cast<float>(h)});
    imagePixel->SetSprite(eng::Sprite::Create(_texture));
}

eng::Vector2 Game::GetPixelPosition(int nIndex_) const {
    const std::vector<Coordinates>& cells = PixelManager::Instance()->coordinates();
    // An unknown index, or a call before CreateSprite has run, yields the picture's centre, which
    // also avoids dividing by zero.
    if (!Utility::VerifyIsRange(cells, nIndex_) || _nTextureSize == 0) {
        const eng::Vector3 centre = imagePixel->transform()->position();
        return {centre.x, centre.y};
    }
    // The cell's centre in the picture's rectangle, through the picture's transform (its scale included).
    const Coordinates& cell = cells[static_cast<std::size_t>(nIndex_)];
    const eng::Vector2 size = imagePixel->transform()->sizeDelta();
    const float side = PIXEL_SIZE / static_cast<float>(_nTextureSize);
    // In that 20 by 30 picture, cell (0, 0) has its centre at -70 + 3.5 = -66.5 across and -105 +
    // 3.5 = -101.5 up.
    const eng::Vector2 local(-size.x * 0.5f + (static_cast<float>(cell.x) + 0.5f) * side,
                             -size.y * 0.5f + (static_cast<float>(cell.y) + 0.5f) * side);
    return imagePixel->transform()->TransformPoint(local);
}

void Game::SetPixel(int nIndex_) {
    const std::vector<Coordinates>& cells = PixelManager::Instance()->coordinates();
    if (!_texture || !Utility::VerifyIsRange(cells, nIndex_)) {
        return;
    }
    const Coordinates& cell = cells[static_cast<std::size_t>(nIndex_)];
    // The sprite was made from this same texture, so painting a cell needs no new sprite.
    _texture->SetPixel(cell.x, cell.y, PixelManager::Instance()->GetPixelColor(nIndex_));
    _texture->Apply();
}
