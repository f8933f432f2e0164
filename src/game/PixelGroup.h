#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"
#include "frame/TransformBehaviour.h"

#include <array>
#include <vector>

namespace eng {
class Animator;
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace eng
class Pixel;

/// One share of a picture's pixels with its thumbnail: a 4 × 4 patch of the group's colours and a count.
/// The thumbnail button and the pixel holder share the group's own local space, so a thumbnail position
/// and a pixel's home position are points of one space (whose origin is the picture's lower-left cell).
class PixelGroup : public TransformBehaviour {
public:
    static constexpr int THUMB_PIXEL_COUNT = 16;
    /// Where a group's pixels gather, from the thumbnail's centre.
    static constexpr eng::Vector2 GATHER_OFFSET{20.0f, -20.0f};

    eng::Ref<eng::Text> textCount;
    eng::Ref<eng::Button> buttonThumbnail;
    std::array<eng::Ref<eng::Image>, THUMB_PIXEL_COUNT> arrImagePixel;
    eng::Ref<eng::Transform> transPixelParent;
    eng::Ref<eng::Animator> aniSelect;

    void NexoAwake() override;

    void SetIndex(int nIndex_) { _nIndex = nIndex_; }
    /// Empties the pixel list.
    void ResetData();
    /// Scale 1 at the given local position.
    void SetTransformData(eng::Vector2 vecPosition_);
    void SetThumbLocalPosition(eng::Vector2 vecPosition_);
    void SetCountText(int nCount_);
    void SetPixelColor(int nIndex_, eng::Color color_);
    /// Hides the pixel and appends it; the first 16 colour the thumbnail's cells.
    void AddPixel(Pixel* pixel_);
    /// The gathering point of the group's pixels in the group's space.
    [[nodiscard]] eng::Vector2 GetPixelPositionFromThumbnailPosition() const;
    /// Places the thumbnail on the left or right half below the picture and sends the pixels into it.
    void Spread(bool bLeft_);
    /// Shows the group waiting in its thumbnail (a rebuilt group): the button, unselected, every cell
    /// that holds a colour.
    void ShowWaiting();
    /// A tap on the thumbnail: select, or unselect when it is the selected one.
    void OnClickStart();
    /// Hides the shown selection frame, if any.
    static void Unselect();
    /// The flight home of a won group, one pixel per frame, then its coins (saved with the win) fly to the
    /// goods bar, with the advertisement's coin when it was watched.
    eng::Routine ReturnPixelsCorotine(bool bADCoin_);

    [[nodiscard]] int index() const { return _nIndex; }
    [[nodiscard]] const std::vector<Pixel*>& pixelList() const { return _listPixel; }
    [[nodiscard]] eng::Vector2 thumbLocalPosition() const;
    /// Thumbnail cells switched on so far (spread) or off (return).
    [[nodiscard]] int activeCount() const { return _nActiveCount; }
    /// Whether its pixels are still on their way to the thumbnail.
    [[nodiscard]] bool IsSpreading() const;
    /// Whether this group's selection frame is the one shown.
    [[nodiscard]] bool IsSelected() const;

private:
    void OnSpread();
    void OnTakeGoods();
    void SetCellsActive(bool bActive_);
    void ShowFilledCells();
    [[nodiscard]] bool IsCellStep() const;

    static inline eng::Ref<eng::SceneObject> selected;

    int _nIndex = 0;
    std::vector<Pixel*> _listPixel;
    int _nPixelTotalCount = 0;
    int _nPixelDivideCount = 0;
    int _nPixelMoveCount = 0;
    int _nActiveCount = 0;
};
