/*
 * Runs the way into a game and the way back as two chains of animation callbacks behind one
 * curtain. ShowFromLobby closes the curtain, OnPlayShow swaps the screens once it is closed, and
 * OnThumbMove starts play when the flying thumbnail lands; ShowFromGame, OnPlayShowFromGame and
 * OnHideShowFromGame do the return. The callbacks take no arguments, so what a later step needs is
 * kept in the private fields.
 */
#include "game/GameLoading.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/AnimationPlayer.h"
#include "frame/BindRef.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/PixelGroup.h"

void GameLoading::NexoAwake() {
    SingletonForSceneObject<GameLoading>::NexoAwake();
    pixelGroup->buttonThumbnail->interactable = false;
    Hide();
}

// Empties the callbacks, which also releases what they captured. The places that call one test it
// first, so a swap still runs through without them.
void GameLoading::Term() {
    delegateShowLobby = {};
    delegateShowGoods = {};
    delegateReturnFromGame = {};
    delegateShowPixelShower = {};
}

void GameLoading::Show() {
    gameObject()->SetActive(true);
}

void GameLoading::Hide() {
    gameObject()->SetActive(false);
}

void GameLoading::Notify(const std::function<void(bool)>& delegate_, bool bShow_) const {
    if (delegate_) {
        delegate_(bShow_);
    }
}

void GameLoading::ShowFromLobby(PixelGroup* pixelGroupFromLobby_, bool bShowRewardAD_) {
    ContainerRouting::Instance()->ePlace = E_Place::GAME_LOADING;
    Show();
    // OnPlayShow branches on _eType and reads the group, both set below, so it has to run after
    // this method has returned.
    AnimationPlayer::PlayMecanim(aniShow.Get(), "game_loading_show", BindRef(this, &GameLoading::OnPlayShow));
    Notify(delegateShowGoods, false);
    // No group means the bonus stage: the copy is hidden, and a group kept from an earlier game is
    // left in its field because that path does not read it.
    if (!pixelGroupFromLobby_) {
        _eType = E_Type::PIXEL_SHOWER;
        pixelGroup->gameObject()->SetActive(false);
        return;
    }
    _eType = E_Type::GAME;
    pixelGroup->gameObject()->SetActive(true);
    _pixelGroupFromLobby = pixelGroupFromLobby_;
    _bShowRewardAD = bShowRewardAD_;
    // The copy stands where the group stands, in the same space (both sit at the picture's origin).
    pixelGroup->transform()->SetLocalPosition(pixelGroupFromLobby_->transform()->localPosition());
    pixelGroup->SetCountText(static_cast<int>(pixelGroupFromLobby_->pixelList().size()));
    pixelGroup->SetThumbLocalPosition(pixelGroupFromLobby_->thumbLocalPosition());
    // Inactive cells are copied too, so a cell left on or off by an earlier group does not show in
    // this one.
    for (int i = 0; i < PixelGroup::THUMB_PIXEL_COUNT; ++i) {
        const eng::Image* from = pixelGroupFromLobby_->arrImagePixel[static_cast<std::size_t>(i)].Get();
        eng::Image* to = pixelGroup->arrImagePixel[static_cast<std::size_t>(i)].Get();
        to->SetColor(from->color());
        to->gameObject()->SetActive(from->gameObject()->activeSelf());
    }
    pixelGroup->aniSelect->gameObject()->SetActive(false);
    pixelGroup->buttonThumbnail->gameObject()->SetActive(true);
}

void GameLoading::OnPlayShow() {
    if (_eType == E_Type::PIXEL_SHOWER) {
        // The stage takes the screen at once; the curtain opens over it and then goes, or its empty
        // frame would swallow every press on the world map after the stage.
        AnimationPlayer::PlayMecanim(aniShow.Get(), "game_loading_hide", BindRef(this, &GameLoading::Hide));
        if (delegateShowPixelShower) {
            delegateShowPixelShower();
            return;
        }
        // No bonus stage to show: open the curtain on the lobby again.
        Debug::Log("no bonus stage is installed; back to the world map");
        ContainerRouting::Instance()->ePlace = E_Place::PIXEL_WORLDMAP;
        Notify(delegateShowGoods, true);
        Hide();
        return;
    }
    // No callback here: the fade takes 0.3 s and the thumbnail 0.5 s, so the object has to stay
    // active until OnThumbMove hides it.
    AnimationPlayer::PlayMecanim(aniShow.Get(), "game_loading_hide");
    PixelGroup* group = _pixelGroupFromLobby.Get();
    if (!group) {
        Debug::LogError("the group being played is gone");
        Hide();
        return;
    }
    Notify(delegateShowLobby, false);
    Game::Instance()->Show(group->pixelList(), group->arrImagePixel, group->index());
    eng::DOMove(pixelGroup->buttonThumbnail->transform(), eng::Vector3(THUMB_TARGET.x, THUMB_TARGET.y, 0.0f),
                THUMB_MOVE_SECONDS)
        .SetEase(eng::Ease::InQuart)
        .OnComplete(BindRef(this, &GameLoading::OnThumbMove));
}

void GameLoading::OnThumbMove() {
    Game* game = Game::Instance();
    // The counter pops and shows its number at the moment the thumbnail reaches it.
    game->gameState->SetRemainCount();
    if (_bShowRewardAD) {
        game->Jump();
    } else {
        game->SetReady();
    }
    Hide();
}

// Keeps both coin values for OnHideShowFromGame, two animations later. The thumbnail copy is
// switched off, as nothing flies on the way back.
void GameLoading::ShowFromGame(int nCoin_, int nADCoin_) {
    ContainerRouting::Instance()->ePlace = E_Place::GAME_LOADING;
    pixelGroup->gameObject()->SetActive(false);
    _nCoin = nCoin_;
    _nADCoin = nADCoin_;
    // Shown first: an animator that is not live would end its wait at once.
    Show();
    AnimationPlayer::PlayMecanim(aniShow.Get(), "game_loading_show",
                                 BindRef(this, &GameLoading::OnPlayShowFromGame));
}

// Runs when the curtain has closed, so the change from game to lobby is not seen.
void GameLoading::OnPlayShowFromGame() {
    Game::Instance()->Hide();
    Notify(delegateShowLobby, true);
    AnimationPlayer::PlayMecanim(aniShow.Get(), "game_loading_hide",
                                 BindRef(this, &GameLoading::OnHideShowFromGame));
}

void GameLoading::OnHideShowFromGame() {
    Notify(delegateShowGoods, true);
    const PixelGroup* group = _pixelGroupFromLobby.Get();
    // Without a group there is no index to report, so the delegate is not called; the place and
    // the curtain are still set below.
    if (delegateReturnFromGame && group) {
        delegateReturnFromGame(_nCoin, _nADCoin, group->index());
    }
    ContainerRouting::Instance()->ePlace = E_Place::PIXEL_LOBBY;
    Hide();
}
