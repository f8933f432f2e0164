/*
 * Turns a level's colour data into pooled pixels and keeps the groups and their saved records in
 * step. Opening a level lays out every opaque cell first, then rebuilds the groups from the
 * record; when that fails, the caller can ask for new groups, which shuffles and deals out the
 * same pixels. A pixel's number is its place in the scan, and it links the pixel dictionary, the
 * coordinates and the saved records. Winning a group removes it from both the live list and the
 * record list, and the last one deletes the record.
 */
#include "game/PixelManager.h"

#include "data/LocalDataManager.h"
#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/Debug.h"
#include "frame/Utility.h"
#include "game/Pixel.h"
#include "game/PixelColorDataManager.h"
#include "game/PixelGroup.h"

#include <algorithm>
#include <cmath>

void PixelManager::NexoAwake() {
    SingletonForSceneObject<PixelManager>::NexoAwake();
    if (!transPixelGroupParent) {
        transPixelGroupParent = transform();
    }
    _listOriginalPixelPosition.reserve(500);
}

// The integer division does pick the longer side: for 30 × 20 it compares 1 with 0 and takes the
// width, for 20 × 30 it takes the height, and equal sides tie. A 46-cell side gives 460 / 460 = 1,
// a 23-cell side gives 2. An empty size returns 1 and avoids dividing by zero.
float PixelManager::GetScale(int nWidth_, int nHeight_) {
    if (nWidth_ <= 0 || nHeight_ <= 0) {
        return 1.0f;
    }
    const int longer = nWidth_ / nHeight_ > nHeight_ / nWidth_ ? nWidth_ : nHeight_;
    return PICTURE_SIZE / static_cast<float>(longer * PIXEL_UNIT);
}

// A remainder above half a group gets a group of its own; a smaller one is spread over the whole
// groups, rounded up so that no pixel is left out. For 310 pixels the share is 2.58, giving 3
// groups of up to 120, the last holding 70. For 251 it is 2.09, giving 2 groups of 120 + ceil(11 /
// 2) = 126, the second holding 125.
PixelManager::GroupSize PixelManager::GetGroupSize(int nTotalPixelCount_) {
    const float share = static_cast<float>(nTotalPixelCount_) / PIXEL_PER_GROUP;
    if (share <= 1.0f) {
        return {1, PIXEL_PER_GROUP};
    }
    const float whole = std::floor(share);
    if (share - whole > 0.5f) {
        return {static_cast<int>(std::ceil(share)), PIXEL_PER_GROUP};
    }
    const int count = static_cast<int>(whole);
    const int rest = nTotalPixelCount_ % PIXEL_PER_GROUP;
    return {count, PIXEL_PER_GROUP + static_cast<int>(std::ceil(static_cast<float>(rest) / count))};
}

std::string PixelManager::GetSaveName(int nLevel_) {
    return Utility::UseStringBuilder("pixelgroup{0}", nLevel_);
}

const PixelColorData& PixelManager::pixelColorData() {
    CheckPixelColorData();
    return _pixelColorData;
}

// Loads only when nothing is held, so colours of an opened level are not replaced by those of the
// cleared one.
void PixelManager::CheckPixelColorData() {
    if (_pixelColorData.IsEmpty()) {
        _pixelColorData = PixelColorDataManager::Instance()->Get(UserInfo::Instance()->clearedLevel());
    }
}

// The pixels must exist before the record is applied, because the record names them by number.
// False leaves the pixels laid out with no groups, ready for CreateBrandNew.
bool PixelManager::OpenSaveData(int nLevel_) {
    _pixelColorData = PixelColorDataManager::Instance()->Get(nLevel_);
    for (PixelGroup* group : _listPixelGroup) {
        group->Hide();
    }
    _nSelectLevel = nLevel_;
    CreatePixels();
    if (LocalDataManager::Instance()->Open(_listPixelGroupSaveData, GetSaveName(nLevel_)) ==
        RecordFile::E_Open::OPENED) {
        CreateProcess(nLevel_);
        return true;
    }
    _listPixelGroupSaveData = {};
    return false;
}

void PixelManager::CreatePixels() {
    _listPixel.clear();
    _dicPixel.clear();
    _listPixelGroup.clear();
    _listOriginalPixelPosition.clear();
    _listCoordinates.clear();
    _nPixelPoolIndex = 0;
    _nPixelGroupPoolIndex = 0;
    for (Pixel* pixel : _listPixelPool) {
        pixel->Hide();
    }
    for (PixelGroup* group : _listPixelGroupPool) {
        group->Hide();
    }

    const int w = _pixelColorData.w;
    const int h = _pixelColorData.h;
    const float scale = GetScale(w, h);
    const float half = HALF_PIXEL_UNIT * scale;
    // Cells are placed by their centres, so the first one sits half a cell inside the picture's
    // edge. With 46 × 46 cells and scale 1 this is (-225, -225 + 180), and the last column's home
    // of 450 lands at +225.
    _vecPixelGroup = {-half * static_cast<float>(w) + half,
                      -half * static_cast<float>(h) + half + PIXEL_IMAGE_Y};
    transPicture->SetLocalPosition(_vecPixelGroup);
    _nTotalPixelCount = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const eng::Color color = _pixelColorData.At(x, y);
            if (!PixelColorData::IsOpaque(color)) {
                continue;
            }
            Pixel* pixel = GetPixelFromPool();
            pixel->transform()->SetParent(transPicture.Get(), false);
            const eng::Vector2 home(static_cast<float>(PIXEL_UNIT * x) * scale,
                                    static_cast<float>(PIXEL_UNIT * y) * scale);
            pixel->SetPosition(home);
            pixel->SetHome(home);
            _listOriginalPixelPosition.push_back(home);
            _listCoordinates.push_back({x, y});
            pixel->transform()->SetLocalScale({scale, scale, 1.0f});
            // Clear cells were skipped, so numbers run without gaps and match the index in the
            // coordinate and home lists. Changing the scan order or the opacity test would make
            // existing records point at other pixels.
            pixel->SetData(_nTotalPixelCount, color);
            pixel->Show();
            _listPixel.push_back(pixel);
            _dicPixel[_nTotalPixelCount] = pixel;
            ++_nTotalPixelCount;
        }
    }
}

PixelGroup* PixelManager::TakeGroup(int nIndex_) {
    PixelGroup* group = GetPixelGroupFromPool();
    group->ResetData();
    // The group takes the same origin as the picture holder, so a home position means the same
    // place under either parent.
    group->SetTransformData(_vecPixelGroup);
    group->SetIndex(nIndex_);
    group->Show();
    _listPixelGroup.push_back(group);
    return group;
}

void PixelManager::CreateBrandNew(int nLevel_) {
    if (_nTotalPixelCount == 0) {
        Debug::LogError(Utility::UseStringBuilder("level {0} has no pixels to group", nLevel_));
        return;
    }
    const GroupSize size = GetGroupSize(_nTotalPixelCount);
    // From here a pixel's place in this list is no longer its number; lookups by number must use
    // the dictionary.
    Utility::ShuffleList(_listPixel);
    _listPixelGroupSaveData = {};
    std::size_t next = 0;
    for (int k = 0; k < size.count && next < _listPixel.size(); ++k) {
        PixelGroup* group = TakeGroup(k);
        const std::size_t end = std::min(_listPixel.size(), next + static_cast<std::size_t>(size.size));
        for (; next < end; ++next) {
            Pixel* pixel = _listPixel[next];
            pixel->transform()->SetParent(group->transPixelParent.Get(), false);
            pixel->SetGroupIndex(k);
            group->AddPixel(pixel);
        }
        group->Spread(k % 2 == 0);
        // Recorded after Spread, which places the thumbnail whose position is saved.
        CreatePixelGroupSaveData(_listPixelGroupSaveData, *group, k);
    }
    WriteSaveData();
}

// Indexes the pixel list by number, so it must run on the fresh scan order, before any shuffle. A
// number out of range is logged and skipped, and the count shown covers just the pixels that were
// added.
void PixelManager::CreateProcess(int /*nLevel_*/) {
    for (const PixelGroupSaveData& record : _listPixelGroupSaveData) {
        PixelGroup* group = TakeGroup(record.index);
        group->SetThumbLocalPosition({record.thumbX, record.thumbY});
        const eng::Vector2 gather = group->GetPixelPositionFromThumbnailPosition();
        for (const int number : record.pixelIndexList) {
            if (!Utility::VerifyIsRange(_listPixel, number)) {
                Debug::LogError(
                    Utility::UseStringBuilder("level {0} has no pixel {1}", _nSelectLevel, number));
                continue;
            }
            Pixel* pixel = _listPixel[static_cast<std::size_t>(number)];
            pixel->transform()->SetParent(group->transPixelParent.Get(), false);
            pixel->SetPosition(gather);
            pixel->SetGroupIndex(record.index);
            group->AddPixel(pixel);
        }
        group->SetCountText(static_cast<int>(group->pixelList().size()));
        group->ShowWaiting();
    }
}

void PixelManager::CreatePixelGroupSaveData(PixelGroupDataList<PixelGroupSaveData>& list_,
                                            const PixelGroup& pixelGroup_, int nIndex_) const {
    PixelGroupSaveData record;
    record.index = nIndex_;
    record.thumbX = pixelGroup_.thumbLocalPosition().x;
    record.thumbY = pixelGroup_.thumbLocalPosition().y;
    record.pixelIndexList.reserve(pixelGroup_.pixelList().size());
    for (const Pixel* pixel : pixelGroup_.pixelList()) {
        record.pixelIndexList.push_back(pixel->index());
    }
    list_.push_back(std::move(record));
}

void PixelManager::WriteSaveData() const {
    (void)LocalDataManager::Instance()->Write(_listPixelGroupSaveData, GetSaveName(_nSelectLevel));
}

PixelGroup* PixelManager::FindPixelGroup(int nIndex_) const {
    const auto found = std::find_if(_listPixelGroup.begin(), _listPixelGroup.end(),
                                    [nIndex_](const PixelGroup* group) { return group->index() == nIndex_; });
    return found == _listPixelGroup.end() ? nullptr : *found;
}

// An unknown group returns false before any coin is added, so a second call for the same group
// pays nothing. Negative coin amounts count as 0. The group leaves the live list at once, while
// its object stays in the pool to run the flight.
bool PixelManager::ReturnPixelsToOriginalPosition(int nCoin_, int nADCoin_, int nSelectPixelGroupIndex_) {
    PixelGroup* group = FindPixelGroup(nSelectPixelGroupIndex_);
    if (!group) {
        return false;
    }
    std::erase(_listPixelGroup, group);
    // The reward is saved with the win, before the group's record goes: the flight to the goods bar only
    // shows it, so a quit or crash during the flight loses nothing.
    UserInfo::Instance()->AddCoin(std::max(0, nCoin_) + std::max(0, nADCoin_));
    group->StartRoutine(group->ReturnPixelsCorotine(nADCoin_ > 0));
    const auto record = std::find_if(_listPixelGroupSaveData.begin(), _listPixelGroupSaveData.end(),
                                     [nSelectPixelGroupIndex_](const PixelGroupSaveData& r) {
                                         return r.index == nSelectPixelGroupIndex_;
                                     });
    if (record != _listPixelGroupSaveData.end()) {
        _listPixelGroupSaveData.erase(record);
    }
    if (!_listPixelGroupSaveData.empty()) {
        WriteSaveData();
        return false;
    }
    LocalDataManager::Instance()->Delete(LocalDataManager::Instance()->GetPath(GetSaveName(_nSelectLevel)));
    return true;
}

// Reads the colour data rather than the pixel, so the result does not depend on how the pixel is
// tinted at the moment.
eng::Color PixelManager::GetPixelColor(int nIndex_) const {
    if (!Utility::VerifyIsRange(_listCoordinates, nIndex_)) {
        return eng::Color::Clear();
    }
    const Coordinates& cell = _listCoordinates[static_cast<std::size_t>(nIndex_)];
    return _pixelColorData.At(cell.x, cell.y);
}

// Starts from a clear texture, so cells without a pixel stay empty. A negative group index marks a
// pixel that belongs to no group.
void PixelManager::PaintPicture(eng::Texture2D& texture_) const {
    texture_.Fill({0, 0, 0, 0});
    for (const auto& [number, pixel] : _dicPixel) {
        const Coordinates& cell = _listCoordinates[static_cast<std::size_t>(number)];
        texture_.SetPixel(cell.x, cell.y,
                          pixel->groupIndex() < 0 ? GetPixelColor(number) : eng::Color::Black());
    }
    texture_.Apply();
}

Pixel* PixelManager::GetPixelFromPool() {
    // Grows when every pooled pixel is handed out (the pool is never shrunk or destroyed).
    if (_nPixelPoolIndex >= static_cast<int>(_listPixelPool.size())) {
        _listPixelPool.reserve(_listPixelPool.size() + PIXEL_POOL_COUNT);
        for (int i = 0; i < PIXEL_POOL_COUNT; ++i) {
            auto* pixel = prefabPixel.Instantiate<Pixel>(transPicture.Get());
            pixel->Hide();
            _listPixelPool.push_back(pixel);
        }
    }
    return _listPixelPool[static_cast<std::size_t>(_nPixelPoolIndex++)];
}

// Groups taken by the open level are not handed back one by one; CreatePixels resets the index and
// hides the whole pool, so pointers from an earlier level may be reused.
PixelGroup* PixelManager::GetPixelGroupFromPool() {
    if (_nPixelGroupPoolIndex >= static_cast<int>(_listPixelGroupPool.size())) {
        for (int i = 0; i < PIXEL_GROUP_POOL_COUNT; ++i) {
            auto* group = prefabPixelGroup.Instantiate<PixelGroup>(transPixelGroupParent.Get());
            group->Hide();
            _listPixelGroupPool.push_back(group);
        }
    }
    return _listPixelGroupPool[static_cast<std::size_t>(_nPixelGroupPoolIndex++)];
}
