#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/ObjectTemplate.h"
#include "frame/SceneBase.h"
#include "ui/art/Theme.h"

#include <functional>
#include <vector>

namespace eng {
class Animator;
class Button;
class Text;
class Transform;
} // namespace eng
class PixelReceiver;
class ShowerGamePixel;

/// The bonus stage between world-map sections: 300 pixels in the current picture's colours, and some
/// bombs, rain down; the player drags the catcher along the bottom. A caught pixel is a coin, a caught
/// bomb takes one back (never below zero). 0.5 s after the last pixel the bonus clear popup grants them.
class PixelShowerGame : public SceneBase<PixelShowerGame> {
public:
    enum class E_State { NONE = 0, READY = 1, PLAYING = 2, PAUSE = 3, END = 4 };
    /// Run once: when the clear popup has opened (the world map marks the stage cleared) and when it has
    /// closed and the stage is hidden.
    using DelegateOnCleared = std::function<void()>;
    using DelegateOnClosed = std::function<void()>;
    /// What the bonus popups do; set by the bonus module. Unset, an ended stage stays in END and a paused
    /// one in PAUSE until `Resume`.
    using DelegateClear = std::function<void(int nCoin_)>;
    using DelegatePause = std::function<void()>;

    static constexpr int POOL_COUNT = 50;
    static constexpr int PIXEL_LIMIT = 300;
    static constexpr float LIMIT_LEFT_X = -330.0f;
    static constexpr float LIMIT_RIGHT_X = 330.0f;
    static constexpr float SECONDS_SPACE = 0.05f;
    static constexpr float PIXEL_SPEED_MIN = 700.0f;
    static constexpr float PIXEL_SPEED_MAX = 1200.0f;
    static constexpr float START_Y = 740.0f;
    static constexpr float END_Y = -640.0f;
    /// Where unused pixels wait, off the stage.
    static constexpr float PARK_X = 2000.0f;
    /// Chances out of `BOMB_DRAWS` that a released pixel is a bomb.
    static constexpr int BOMB_CHANCES = 2;
    static constexpr int BOMB_DRAWS = 11;
    static constexpr float HINT_DELAY = 1.0f;
    static constexpr float END_DELAY = 0.5f;
    /// The colour of coin pixels when the picture has no colour at least half opaque.
    static constexpr eng::Color FALLBACK_COLOR = art::Theme::COIN;

    eng::Ref<PixelReceiver> pixelReceiver;
    eng::Ref<eng::Animator> aniDrag;
    eng::Ref<eng::Button> buttonDragHere;
    ObjectTemplate prefabShowerGamePixel;
    eng::Ref<eng::Transform> transPixelParent;
    eng::Ref<eng::Text> textCoin;
    eng::Ref<eng::Button> buttonPause;

    DelegateClear delegateClear;
    DelegatePause delegatePause;

    void NexoAwake() override;
    /// Starts a stage from the hint.
    void Show() override;
    /// The world map's entry: starts a stage and keeps what to run when it is cleared and closed.
    void Show(DelegateOnCleared onCleared_, DelegateOnClosed onClosed_);
    /// Only while PLAYING with pixels still to come or falling: pauses and opens the bonus pause popup.
    void Pause();
    /// From the pause popup: READY again, the hint shown; the rain waits for a new touch.
    void Resume();
    /// The catcher was touched in READY: starts or continues the rain.
    void OnDownDragHere();
    [[nodiscard]] bool IsShow() const;
    void AcquireCoin();
    void DecreaseCoin();
    /// The clear popup has opened.
    void ExecuteCleared();
    /// The clear popup has closed: hides the stage and gives the world map back its place.
    void Close();

    [[nodiscard]] E_State eState() const { return _eState; }
    [[nodiscard]] int acquireCoin() const { return _nAcquireCoin; }
    [[nodiscard]] int pixelIndex() const { return _nPixelIndex; }
    [[nodiscard]] int nowShowPixel() const { return _nNowShowPixel; }
    [[nodiscard]] const std::vector<ShowerGamePixel*>& pixelPool() const { return _listPixelPool; }

private:
    void OnCaught(ShowerGamePixel& pixel_);
    void OnClickPause();
    void ShowDragHint(bool bShow_);
    void SetCoinText();
    void ReleasePixel();
    [[nodiscard]] eng::Color GetColor();
    eng::Routine CoDragHint();
    eng::Routine CoFallPixel();
    eng::Routine CoEnding();

    E_State _eState = E_State::NONE;
    int _nPixelIndex = 0;
    int _nPoolIndex = 0;
    int _nColorIndex = 0;
    int _nColorTotalCount = 0;
    std::vector<ShowerGamePixel*> _listPixelPool;
    int _nAcquireCoin = 0;
    int _nNowShowPixel = 0;
    eng::RoutineHandle _coroutineDrag;
    eng::RoutineHandle _failPixelCoroutine;
    DelegateOnCleared _onCleared;
    DelegateOnClosed _onClosed;
};
