#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "frame/SingletonForSceneObject.h"

#include <functional>

namespace eng {
class Animator;
}
class PixelGroup;

/// The curtain between the picture screen and the games. Going in it closes, swaps the lobby for the tile
/// game (or the bonus stage) and flies a copy of the chosen group's thumbnail to the game's counter;
/// coming back it closes again, swaps the game for the lobby and hands the outcome to the picture screen.
class GameLoading : public SingletonForSceneObject<GameLoading> {
public:
    enum class E_Type { NONE = 0, GAME = 1, PIXEL_SHOWER = 2 };

    /// Where the thumbnail copy flies (the game's counter), world units, and how long it takes.
    static constexpr eng::Vector2 THUMB_TARGET{96.0f, 453.0f};
    static constexpr float THUMB_MOVE_SECONDS = 0.5f;

    /// The flying thumbnail copy (its button does nothing).
    eng::Ref<PixelGroup> pixelGroup;
    eng::Ref<eng::Animator> aniShow;

    /// What the lobby folder does at the swaps: show or hide the lobby and the goods bar, take back the
    /// outcome of a game (coins, advertisement coins, group number), show the bonus stage. Unset, the
    /// swap skips that step.
    std::function<void(bool bShow_)> delegateShowLobby;
    std::function<void(bool bShow_)> delegateShowGoods;
    std::function<void(int nCoin_, int nADCoin_, int nGroup_)> delegateReturnFromGame;
    std::function<void()> delegateShowPixelShower;

    void NexoAwake() override;
    void Term() override;

    /// Into the tile game for a group (into the bonus stage for none).
    void ShowFromLobby(PixelGroup* pixelGroupFromLobby_, bool bShowRewardAD_);
    /// Back from the tile game with the clear popup's coins; -1 in either means the game was left
    /// without a win.
    void ShowFromGame(int nCoin_, int nADCoin_);
    void Show();
    void Hide();

    [[nodiscard]] E_Type eType() const { return _eType; }

private:
    void OnPlayShow();
    void OnThumbMove();
    void OnPlayShowFromGame();
    void OnHideShowFromGame();
    void Notify(const std::function<void(bool)>& delegate_, bool bShow_) const;

    eng::Ref<PixelGroup> _pixelGroupFromLobby;
    int _nCoin = 0;
    int _nADCoin = 0;
    bool _bShowRewardAD = false;
    E_Type _eType = E_Type::NONE;
};
