/*
 * Runs the bonus stage as a small state machine over a fixed pool of falling pixels. Show resets
 * the counters and starts the hint; READY then waits for a press on the catcher, and PLAYING
 * releases pixels until PIXEL_LIMIT. A pause goes back through READY, so play resumes with a new
 * press. When the last pixel has gone, the coins caught are handed to delegateClear. _eState is
 * shared by the routines, the pixels and the catcher, which read it through the delegates set in
 * NexoAwake.
 */
#include "bonus/PixelShowerGame.h"

#include "bonus/PixelReceiver.h"
#include "bonus/ShowerGamePixel.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/ContainerRouting.h"
#include "frame/Utility.h"
#include "frame/YieldInstructionCache.h"
#include "game/EffectManager.h"
#include "game/PixelColorData.h"
#include "game/PixelManager.h"
#include "sound/SoundManager.h"

#include <random>
#include <string>

void PixelShowerGame::NexoAwake() {
    SceneBase<PixelShowerGame>::NexoAwake();
    _listPixelPool.reserve(POOL_COUNT);
    for (int i = 0; i < POOL_COUNT; ++i) {
        auto* pixel = prefabShowerGamePixel.Instantiate<ShowerGamePixel>(transPixelParent.Get());
        pixel->cachedTransform()->SetLocalPosition({PARK_X, 0});
        // Read live, so a pause freezes the pixels in the air, and they stay frozen in READY until
        // the next press.
        pixel->delegateIsFalling = [this] { return _eState != E_State::PAUSE && _eState != E_State::READY; };
        pixel->delegateIsCatcher = [this](const eng::Collider2D* other_) {
            return other_ && other_ == pixelReceiver->collider.Get();
        };
        pixel->delegateOnCaught = [this](ShowerGamePixel& caught_) { OnCaught(caught_); };
        pixel->Hide();
        _listPixelPool.push_back(pixel);
    }
    pixelReceiver->delegateOnDown = [this] { OnDownDragHere(); };
    // Input reaches the catcher in READY and PLAYING; in the other states it gets NONE and stays
    // still.
    pixelReceiver->delegateGetMode = [this] {
        using E_Mode = PixelReceiver::E_Mode;
        return _eState == E_State::READY     ? E_Mode::WAIT_PRESS
               : _eState == E_State::PLAYING ? E_Mode::DRAG
                                             : E_Mode::NONE;
    };
    pixelReceiver->nLimitLeftX = LIMIT_LEFT_X;
    pixelReceiver->nLimitRightX = LIMIT_RIGHT_X;
    buttonPause->AddListener([this] { OnClickPause(); });
    transform()->SetLocalPosition({0, 0});
    Hide();
}

// False also when a parent is inactive. The shared back key and focus handler uses this to choose
// between this stage and the tile game.
bool PixelShowerGame::IsShow() const {
    return gameObject()->activeInHierarchy();
}

void PixelShowerGame::Show(DelegateOnCleared onCleared_, DelegateOnClosed onClosed_) {
    _onCleared = std::move(onCleared_);
    _onClosed = std::move(onClosed_);
    Show();
}

// Leaves the two callbacks as they are, so a call without arguments keeps those of an earlier Show
// that have not yet been used.
void PixelShowerGame::Show() {
    ShowDragHint(false);
    ContainerRouting::Instance()->ePlace = E_Place::GAME;
    SceneBase<PixelShowerGame>::Show();
    pixelReceiver->PlaceCenter();
    // A release routine left from an earlier round would go on adding to the counters reset below.
    StopRoutine(_failPixelCoroutine);
    StopRoutine(_coroutineDrag);
    _coroutineDrag = StartRoutine(CoDragHint());

    _nNowShowPixel = 0;
    _nColorIndex = 0;
    _nAcquireCoin = 0;
    _nPixelIndex = 0;
    _nPoolIndex = 0;
    SetCoinText();
    // The picture must already be open in PixelManager, as OpenBonus makes sure, because its
    // colours are counted here once for the round.
    _nColorTotalCount = static_cast<int>(PixelManager::Instance()->pixelColorData().colors.size());
}

eng::Routine PixelShowerGame::CoDragHint() {
    co_await YieldInstructionCache::WaitForSeconds(HINT_DELAY);
    ShowDragHint(true);
    // The catcher takes the first press in READY, so the stage cannot be started from here before
    // the hint shows.
    _eState = E_State::READY;
}

void PixelShowerGame::ShowDragHint(bool bShow_) {
    buttonDragHere->gameObject()->SetActive(bShow_);
    if (bShow_) {
        aniDrag->Play("drag_here");
    }
}

// Runs for the first press and again for the press after a pause. The release routine is
// restarted, but _nPixelIndex is kept, so the round goes on towards the same limit.
void PixelShowerGame::OnDownDragHere() {
    StopRoutine(_coroutineDrag);
    ShowDragHint(false);
    _eState = E_State::PLAYING;
    StopRoutine(_failPixelCoroutine);
    _failPixelCoroutine = StartRoutine(CoFallPixel());
}

void PixelShowerGame::OnClickPause() {
    SoundManager::Instance()->sfx()->Play(E_SFX::button);
    Pause();
}

void PixelShowerGame::Pause() {
    // Once the last pixel has gone nothing is left to freeze: the clear popup follows in 0.5 s and must
    // not open over a pause popup.
    const bool bEnding = _nPixelIndex >= PIXEL_LIMIT && _nNowShowPixel <= 0;
    if (_eState != E_State::PLAYING || bEnding) {
        return;
    }
    _eState = E_State::PAUSE;
    if (delegatePause) {
        delegatePause();
    }
}

// Goes to READY rather than PLAYING: the pixels stay frozen until the player presses the catcher
// again.
void PixelShowerGame::Resume() {
    if (_eState != E_State::PAUSE) {
        return;
    }
    _eState = E_State::READY;
    ShowDragHint(true);
}

eng::Routine PixelShowerGame::CoFallPixel() {
    while (_nPixelIndex < PIXEL_LIMIT) {
        // The timed wait below may end during a pause, so the state is checked before each
        // release.
        if (_eState == E_State::PAUSE || _eState == E_State::READY) {
            co_await eng::NextFrame{};
            continue;
        }
        ReleasePixel();
        co_await YieldInstructionCache::WaitForSeconds(SECONDS_SPACE);
    }
    // Also reached at once when play restarts after all pixels were released but some were still
    // falling.
    co_await CoEnding();
}

void PixelShowerGame::ReleasePixel() {
    // Advances before use, so the first pixel of a round is slot 1 and slot 0 comes after the
    // wrap. A slot is reused without checking whether its pixel is still falling.
    _nPoolIndex = (_nPoolIndex + 1) % POOL_COUNT;
    ShowerGamePixel* pixel = _listPixelPool[static_cast<std::size_t>(_nPoolIndex)];
    std::mt19937& random = Utility::Random();
    // The distribution includes both ends, so the 1 taken off keeps x below the right limit.
    const int x = std::uniform_int_distribution<int>(static_cast<int>(LIMIT_LEFT_X),
                                                     static_cast<int>(LIMIT_RIGHT_X) - 1)(random);
    pixel->Show(static_cast<float>(x), START_Y, END_Y);
    ++_nNowShowPixel;
    // Balances the increment above; CoEnding waits for this count to reach 0.
    pixel->SetListener([this] { --_nNowShowPixel; });
    // The draw is 0 to BOMB_DRAWS - 1, so the chance is BOMB_CHANCES in BOMB_DRAWS. A bomb uses up
    // one of the round's pixels but no colour.
    if (std::uniform_int_distribution<int>(0, BOMB_DRAWS - 1)(random) < BOMB_CHANCES) {
        pixel->SetBomb();
    } else {
        pixel->SetColor(GetColor());
    }
    pixel->SetSpeed(std::uniform_real_distribution<float>(PIXEL_SPEED_MIN, PIXEL_SPEED_MAX)(random));
    ++_nPixelIndex;
}

eng::Routine PixelShowerGame::CoEnding() {
    while (_nNowShowPixel > 0) {
        co_await eng::NextFrame{};
    }
    co_await YieldInstructionCache::WaitForSeconds(END_DELAY);
    _eState = E_State::END;
    if (delegateClear) {
        delegateClear(_nAcquireCoin);
    }
}

// Steps through the picture's colours in turn, skipping those with alpha below 0.5. With three
// opaque colours the order from index 0 is 1, 2, 0. An empty list skips the loop and gives the
// fallback.
eng::Color PixelShowerGame::GetColor() {
    const std::vector<eng::Color>& colors = PixelManager::Instance()->pixelColorData().colors;
    // One round at most: a picture without a colour half opaque falls back instead of looping.
    for (int tried = 0; tried < _nColorTotalCount; ++tried) {
        _nColorIndex = _nColorIndex + 1 >= _nColorTotalCount ? 0 : _nColorIndex + 1;
        const eng::Color color = colors[static_cast<std::size_t>(_nColorIndex)];
        if (color.a >= 0.5f) {
            return color;
        }
    }
    return FALLBACK_COLOR;
}

// Changes the coins and plays the effects, but not the count of pixels in play, which the listener
// set in ReleasePixel lowers.
void PixelShowerGame::OnCaught(ShowerGamePixel& pixel_) {
    EffectManager* effects = EffectManager::Instance();
    const eng::Vector3 world = pixel_.cachedTransform()->position();
    const eng::Vector2 at{world.x, world.y};
    if (pixel_.isBomb()) {
        DecreaseCoin();
        SoundManager::Instance()->sfx()->Play(E_SFX::shower_x);
    } else {
        AcquireCoin();
        effects->PixelPiece(at, pixel_.color());
        SoundManager::Instance()->sfx()->Play(E_SFX::shower_o);
    }
    effects->TakeShower(at, !pixel_.isBomb());
}

void PixelShowerGame::AcquireCoin() {
    ++_nAcquireCoin;
    SetCoinText();
}

void PixelShowerGame::DecreaseCoin() {
    // A bomb caught with no coins costs nothing, so the total handed to delegateClear cannot be
    // negative.
    if (_nAcquireCoin > 0) {
        --_nAcquireCoin;
    }
    SetCoinText();
}

void PixelShowerGame::SetCoinText() {
    textCoin->SetText(std::to_string(_nAcquireCoin));
}

void PixelShowerGame::ExecuteCleared() {
    // Taken out and cleared before the call, so it runs at most once per Show, and a callback that
    // sets a new one does not have it wiped afterwards.
    if (auto onCleared = std::move(_onCleared)) {
        _onCleared = nullptr;
        onCleared();
    }
}

void PixelShowerGame::Close() {
    Hide();
    // The place changes before the callback, which therefore already sees the world map as
    // current.
    ContainerRouting::Instance()->ePlace = E_Place::PIXEL_WORLDMAP;
    if (auto onClosed = std::move(_onClosed)) {
        _onClosed = nullptr;
        onClosed();
    }
}
