#pragma once

#include "engine/core/Ref.h"
#include "frame/DisplayBehaviour.h"
#include "frame/GameConfig.h"

#include <array>

namespace eng {
class Animator;
class Text;
class Transform;
} // namespace eng
class LevelThumb;
class NextSection;
class PixelLobby;
class PixelShower;
class WorldMapDirection;

/// The lobby's home place: one section of ten levels as a page of thumbnails, the bonus-stage entry, the
/// next-section entry and the paging between sections. It holds the picture screen, which opens out of
/// a thumbnail.
class WorldMap : public DisplayBehaviour {
public:
    static constexpr float MOVE_SECTION_POSITION = 1000.0f;
    static constexpr float SECTION_MOVE_SPEED = 0.2f;
    /// Where thumbnail k of a page sits: three a row, the tenth alone in a fourth.
    static constexpr float THUMB_SPACE_X = 220.0f;
    static constexpr float THUMB_TOP_Y = 351.0f;
    static constexpr float THUMB_SPACE_Y = 245.0f;

    eng::Ref<eng::Text> textSectionTitle;
    eng::Ref<eng::Transform> transLevelThumbParent;
    eng::Ref<PixelShower> pixelShower;
    eng::Ref<NextSection> nextSection;
    eng::Ref<PixelLobby> pixelLobby;
    eng::Ref<eng::Transform> transMap;
    eng::Ref<eng::Animator> aniClearStage;
    eng::Ref<WorldMapDirection> worldMapDirection;
    std::array<eng::Ref<LevelThumb>, GameConfig::LEVEL_PER_SECTION> arrLevelThumb;

    void NexoAwake() override;

    /// The local position of thumbnail `nIndex_` (0..9) on its page.
    [[nodiscard]] static eng::Vector2 ThumbPosition(int nIndex_);

    /// Fills the page of the reached section.
    void SetData();
    /// Fills the page of section `nCurrentSection_`.
    void SetData(int nCurrentSection_);
    /// Builds the current level's picture onto its thumbnail (not while an entry is due).
    void CreateCurrentTexture();
    [[nodiscard]] LevelThumb* GetLevelThumb(int nLevel_) const;
    /// Every level is completed (and the player is told so).
    bool IsLastLevel();
    /// Moves on to the next section.
    void ExecuteNextSection();
    /// The bonus stage is played: the next section becomes due.
    void ClearPixelShower();
    /// The level-clear animation over the cleared level's thumbnail, then the page refreshed.
    void PlayNextStage();
    /// Opens a completed level or the current one on the picture screen.
    void OnClickLevelStart(int nLevel_);
    void EnableDirection(bool b_);
    void OnPrevDirection();
    void OnNextDirection();

private:
    void OnClickPixelShower();
    void OnClickNextSection();
    void SlidePage(int nStep_);
    void OnSlideOut(int nStep_);
    void SlideIn(float nFromX_);
    void OnPlayNextStage();
};
