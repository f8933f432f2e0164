#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Texture2D.h"
#include "frame/ObjectTemplate.h"
#include "frame/SingletonForSceneObject.h"
#include "game/Coordinates.h"
#include "game/PixelColorData.h"
#include "game/PixelGroupDataList.h"
#include "game/PixelGroupSaveData.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Transform;
}
class Pixel;
class PixelGroup;

/// The picture model of the open level: one pixel per opaque cell, laid out to fill a square of 460
/// units, the groups not yet completed and the level's progress record "pixelgroup{N}".
class PixelManager : public SingletonForSceneObject<PixelManager> {
public:
    static constexpr int PIXEL_UNIT = 10;
    static constexpr int HALF_PIXEL_UNIT = 5;
    static constexpr int PIXEL_PER_GROUP = 120;
    static constexpr int PIXEL_POOL_COUNT = 1000;
    static constexpr int PIXEL_GROUP_POOL_COUNT = 10;
    /// Side of the square the picture fills.
    static constexpr float PICTURE_SIZE = 460.0f;
    /// The picture's vertical place on the picture screen (its centre, design units above the middle).
    static constexpr float PIXEL_IMAGE_Y = 180.0f;

    ObjectTemplate prefabPixel;
    ObjectTemplate prefabPixelGroup;
    /// Holder of the pixels in the picture, placed at the picture's lower-left cell centre.
    eng::Ref<eng::Transform> transPicture;
    /// Where groups are made (the picture screen's group holder once it exists; the manager until then).
    eng::Ref<eng::Transform> transPixelGroupParent;

    /// Opens a level; true when its progress record was found and its groups rebuilt.
    bool OpenSaveData(int nLevel_);
    /// Divides every pixel of the open level into new groups, spreads them and writes the record.
    void CreateBrandNew(int nLevel_);
    /// Takes a won group back into the picture; true when it was the level's last group.
    bool ReturnPixelsToOriginalPosition(int nCoin_, int nADCoin_, int nSelectPixelGroupIndex_);
    /// Loads the colours of the last cleared level when none are loaded.
    void CheckPixelColorData();
    /// Writes the open picture into a texture of its size: placed cells in colour, cells of groups black,
    /// empty cells clear.
    void PaintPicture(eng::Texture2D& texture_) const;

    /// The group sizes for a picture of that many pixels: how many groups and pixels per group.
    struct GroupSize {
        int count = 0;
        int size = 0;
    };
    [[nodiscard]] static GroupSize GetGroupSize(int nTotalPixelCount_);
    /// The scale of one cell for a picture of that size.
    [[nodiscard]] static float GetScale(int nWidth_, int nHeight_);
    /// The record name of a level's progress.
    [[nodiscard]] static std::string GetSaveName(int nLevel_);

    [[nodiscard]] const std::vector<eng::Vector2>& originalPixelPosition() const {
        return _listOriginalPixelPosition;
    }
    [[nodiscard]] int totalPixelCount() const { return _nTotalPixelCount; }
    [[nodiscard]] const std::vector<Pixel*>& pixelList() const { return _listPixel; }
    [[nodiscard]] const std::map<int, Pixel*>& pixelDictionary() const { return _dicPixel; }
    [[nodiscard]] const std::vector<PixelGroup*>& pixelGroupList() const { return _listPixelGroup; }
    /// The group of that number among those not completed, or null.
    [[nodiscard]] PixelGroup* FindPixelGroup(int nIndex_) const;
    /// The true colour of pixel `nIndex_` (never the black of a spread in progress); clear when unknown.
    [[nodiscard]] eng::Color GetPixelColor(int nIndex_) const;
    /// The cell of each pixel number.
    [[nodiscard]] const std::vector<Coordinates>& coordinates() const { return _listCoordinates; }
    [[nodiscard]] const PixelColorData& pixelColorData();
    [[nodiscard]] int selectLevel() const { return _nSelectLevel; }

    void NexoAwake() override;

private:
    void CreatePixels();
    void CreateProcess(int nLevel_);
    void CreatePixelGroupSaveData(PixelGroupDataList<PixelGroupSaveData>& list_,
                                  const PixelGroup& pixelGroup_, int nIndex_) const;
    void WriteSaveData() const;
    Pixel* GetPixelFromPool();
    PixelGroup* GetPixelGroupFromPool();
    PixelGroup* TakeGroup(int nIndex_);

    std::vector<Pixel*> _listPixelPool;
    int _nPixelPoolIndex = 0;
    std::vector<PixelGroup*> _listPixelGroupPool;
    int _nPixelGroupPoolIndex = 0;
    int _nSelectLevel = 0;
    PixelColorData _pixelColorData;
    std::vector<Pixel*> _listPixel;
    std::map<int, Pixel*> _dicPixel;
    std::vector<eng::Vector2> _listOriginalPixelPosition;
    std::vector<Coordinates> _listCoordinates;
    std::vector<PixelGroup*> _listPixelGroup;
    eng::Vector2 _vecPixelGroup;
    PixelGroupDataList<PixelGroupSaveData> _listPixelGroupSaveData;
    int _nTotalPixelCount = 0;
};
