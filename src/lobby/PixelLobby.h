#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "frame/TransformBehaviour.h"

#include <functional>

namespace eng {
class Animator;
class Button;
class Image;
class ParticleSystem;
class SceneObject;
class Text;
class Transform;
} // namespace eng
class Pixel;
class PixelLobbyStartBalloon;

/// The picture screen: one level's picture at full size, grown out of its world-map thumbnail. A cleared
/// level shows its finished art and badge; the current level shows its placed cells in colour (the rest
/// black), its groups below, the progress, and the start balloon for a selected group. Won pixels fly
/// home into it; the last group clears the level.
class PixelLobby : public TransformBehaviour {
public:
    static constexpr float IMAGE_SIZE = 460.0f;
    static constexpr float DURATION = 0.2f;
    /// The screen's scale when shrunk into a thumbnail.
    static constexpr eng::Vector2 SMALL_SCALE{0.1875f, 0.14f};
    /// From the thumbnail's centre to where the screen grows from.
    static constexpr eng::Vector2 START_OFFSET{0.0f, 10.0f};

    eng::Ref<eng::SceneObject> goRoot;
    eng::Ref<eng::Text> textCountParent;
    eng::Ref<eng::Text> textCountChild;
    eng::Ref<eng::Text> textPercent;
    eng::Ref<eng::Text> textStage;
    eng::Ref<eng::Image> imagePixel;
    eng::Ref<eng::Image> imagePixelCompleted;
    eng::Ref<eng::Button> buttonX;
    eng::Ref<eng::Animator> aniAwesome;
    /// Where the picture model's placed pixels are drawn (over `imagePixel`).
    eng::Ref<eng::SceneObject> goPictureModel;
    eng::Ref<eng::Transform> transPixelGroupParent;
    eng::Ref<PixelLobbyStartBalloon> startBalloon;
    eng::Ref<eng::Button> buttonBG;
    eng::Ref<eng::Button> buttonClose;
    eng::Ref<eng::SceneObject> goProgressText;
    eng::Ref<eng::ParticleSystem> particleFireworks;
    eng::Ref<eng::Button> buttonShare;
    /// The world map's move to the next level, after the screen closes on a cleared picture.
    std::function<void()> delegateNextStage;

    void NexoAwake() override;
    void NexoOnDestroy() override;
    /// Hides the screen and the start balloon.
    void Hide() override;

    /// Opens the screen for a level out of the thumbnail at that world point.
    void ScaleUp(int nSelectLevel_, eng::Vector2 vecStartPosi_);
    /// Closes it back into the thumbnail.
    void ScaleDown();
    /// Opens the current level's picture model and draws its texture (only while the reached section is
    /// shown).
    void CreateCurrentTexture(int nLevel_);
    void SetInfos(int nOpenedPixel_);
    void SetProgressPercent();
    void SetLevelText();
    /// Gives a square image the proportions of a source of that size.
    static void SetImageWithRatio(eng::Vector2 vecSourceSize_, eng::Image* imageDest_);
    /// The end of a game: the group won (coins) flies home; -1 in either amount only unselects.
    void ReturnPixelsToOriginalPosition(int nCoin_, int nADCoin_, int nSelectPixelGroupIndex_);
    /// A won pixel landed: count it and paint its cell.
    void OnReturnPixelToOriginalPosition(const Pixel& pixel_);
    /// The last group's coins landed: fireworks, the badge and the clear events.
    void CheckClearStage();
    /// Forgets the last grown level so that the next opening rebuilds.
    void Refresh();

    /// n of total as a whole percentage, halves to even.
    [[nodiscard]] static int ProgressPercent(int nCount_, int nTotal_);
    /// The fireworks' two colours: the first and last cells (in cell order) more than half opaque; white
    /// when there is none.
    [[nodiscard]] static std::pair<eng::Color, eng::Color>
    FireworksColors(const std::vector<eng::Color>& cells_);

    [[nodiscard]] const eng::SpritePtr& sprite() const { return _sprite; }
    [[nodiscard]] const eng::TexturePtr& texture() const { return _texture; }
    [[nodiscard]] bool isScaleUp() const { return _bScaleUp; }
    [[nodiscard]] bool isClearStage() const { return _bClearStage; }
    [[nodiscard]] int currentPixelCount() const { return _nCurrentPixelCount; }
    [[nodiscard]] int selectLevel() const { return _nSelectLevel; }
    [[nodiscard]] float pixelImageY() const { return _nPixelImageY; }

private:
    void OnScaleUp();
    void OnScaleDown();
    void OnClickX();
    void OnClickBG();
    void OnClickClose();
    void OnClickShare();
    void CloseWithInterstitialRule();
    void ShowCurrentLevel(bool bCurrent_);

    eng::Vector2 _vecStartPosi;
    int _nCurrentPixelCount = 0;
    int _nSelectLevel = 0;
    int _nPrevSelectLevel = -1;
    bool _bClearStage = false;
    eng::TexturePtr _texture;
    eng::SpritePtr _sprite;
    bool _bExistSaveData = false;
    float _nPixelImageY = 0.0f;
    bool _bCurrentLevel = false;
    bool _bScaleUp = false;
};
