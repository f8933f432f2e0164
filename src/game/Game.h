#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Texture2D.h"
#include "engine/routine/Routine.h"
#include "frame/ObjectTemplate.h"
#include "frame/SceneBase.h"
#include "game/ICollectTarget.h"

#include <array>
#include <functional>
#include <vector>

namespace eng {
class Animator;
class Button;
class Image;
class SceneObject;
class Transform;
} // namespace eng
class GameState;
class InGamePixel;
class Pixel;

/// The tile game: one falling tile per pixel of the chosen group, four columns, a tap on the column of
/// the lowest tile takes it into the small picture; a wrong tap or the end of time fails.
class Game : public SceneBase<Game>, public ICollectTarget {
public:
    enum class E_State { NONE = 0, READY = 1, JUMP = 2, PLAYING = 3, PAUSE = 4, FAIL = 5, CLEAR = 6 };

    static constexpr float PIXEL_SIZE = 210.0f;
    static constexpr float HALF_PIXEL_SIZE = 105.0f;
    static constexpr int POOL_COUNT = 10;
    static constexpr float MOVE_SPEED = 0.15f;
    static constexpr float SPACE_Y = 180.0f;
    static constexpr float MIN_POSI_Y = -370.0f;
    /// Tiles laid out when a game starts.
    static constexpr int LAYOUT_COUNT = 8;
    /// Local heights of the state bar while playing and after a failure.
    static constexpr float STATE_Y = 858.0f;
    static constexpr float STATE_FAIL_Y = 747.0f;
    /// Units the small picture spans on its longer side.
    static constexpr float SMALL_PICTURE_SIZE = 250.0f;

    std::array<eng::Ref<eng::Button>, 4> arrButton;
    std::array<eng::Ref<eng::Image>, 4> arrButtonImage;
    ObjectTemplate prefabInGamePixel;
    eng::Ref<eng::Transform> transPixelParent;
    eng::Ref<GameState> gameState;
    eng::Ref<eng::Transform> transTouch;
    eng::Ref<eng::Animator> aniFail;
    eng::Ref<eng::SceneObject> goJump;
    eng::Ref<eng::Button> buttonPause;
    eng::Ref<eng::Image> imagePixel;

    /// What the result popups do; set by them. Without them a cleared game stays in CLEAR and a failed
    /// one in FAIL, and a pause stays paused until `Resume`.
    std::function<void(const std::array<eng::Ref<eng::Image>, 16>& arrImageThumb_, int nPixelCount_,
                       float nRemainSeconds_)>
        delegateClear;
    std::function<void()> delegateFail;
    std::function<void()> delegatePause;

    void NexoAwake() override;
    void Term() override;

    /// Lays out a new game for a group.
    void Show(const std::vector<Pixel*>& listPixel_,
              const std::array<eng::Ref<eng::Image>, 16>& arrImageThumb_, int nSelectGroupIndex_);
    void SetReady();
    /// The automatic start over half of the group, after a rewarded advertisement.
    void Jump();
    /// A tap on column button `nIndex_` (also a key or a controller button).
    void OnClickButton(int nIndex_);
    void OnClickPause();
    void Pause();
    void Resume();
    void ContinueGame();
    void RestartGame();
    [[nodiscard]] bool IsShow() const;
    void ChangeButtonSkin(int n_);
    /// The world point of pixel `nIndex_`'s cell in the small picture.
    [[nodiscard]] eng::Vector2 GetPixelPosition(int nIndex_) const override;
    /// A streak landed: paint the pixel and step the counter.
    void OnCollect(int nIndex_) override;
    /// Paints pixel `nIndex_` into the small picture.
    void SetPixel(int nIndex_);

    [[nodiscard]] E_State eState() const { return _eState; }
    [[nodiscard]] int pixelListTotalCount() const { return _nPixelTotalCount; }
    [[nodiscard]] int selectPixelGroupIndex() const { return _nSelectPixelGroupIndex; }
    [[nodiscard]] float ratioWidth() const { return _nRatioWidth; }
    [[nodiscard]] const eng::TexturePtr& texture() const { return _texture; }
    /// Tiles on screen, lowest first.
    [[nodiscard]] const std::vector<InGamePixel*>& usePixelList() const { return _listUsePixel; }
    [[nodiscard]] float secondsPerPixel() const { return _nSecondsPerPixel; }

private:
    void CreatePixel(bool bInit_);
    void CheckCorrect(int nIndex_);
    void ShowFail(int nIndex_);
    void FailGame();
    void ShowTouch();
    void CreateSprite();
    void MoveStateBar(float nY_);
    eng::Routine CoClear();
    eng::Routine CoFailAfterFlash();
    eng::Routine CoJump();
    [[nodiscard]] eng::Vector2 TileWorldPosition(const InGamePixel& tile_, float nDropY_) const;

    E_State _eState = E_State::NONE;
    std::vector<InGamePixel*> _listInGamePixelPool;
    int _nPoolIndex = 0;
    std::vector<InGamePixel*> _listUsePixel;
    int _nPrevTypeIndex = 0;
    std::vector<Pixel*> _listPixel;
    int _nPixelListIndex = 0;
    int _nPixelTotalCount = 0;
    std::array<eng::Ref<eng::Image>, 16> _arrImageThumb;
    int _nSelectPixelGroupIndex = 0;
    float _nCurrentPosiY = MIN_POSI_Y;
    float _nSecondsPerPixel = 0.0f;
    eng::TexturePtr _texture;
    int _nTextureSize = 0;
    float _nRatioWidth = 0.0f;
};
