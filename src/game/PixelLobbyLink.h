#pragma once

#include "frame/Singleton.h"

#include <functional>

class Pixel;
class PixelGroup;

/// What the pixels and groups ask of the picture screen. The picture screen sets these when it is
/// built; until then a group still spreads, selects and returns, and the calls do nothing.
class PixelLobbyLink : public Singleton<PixelLobbyLink> {
public:
    /// A returning pixel reached its home: paint its cell into the picture.
    std::function<void(const Pixel& pixel_)> delegateReturnPixel;
    /// A group was selected (show the start balloon for it) or unselected (hide it, null).
    std::function<void(PixelGroup* group_)> delegateSelectGroup;
    /// A won group's rewards have landed: check whether the picture is complete.
    std::function<void()> delegateCheckClearStage;
    /// Hold (true) or release (false) input while a won group flies home.
    std::function<void(bool bShow_)> delegateClearGroupCover;

    /// Forgets every delegate (the screens that set them are gone).
    void Clear() {
        delegateReturnPixel = {};
        delegateSelectGroup = {};
        delegateCheckClearStage = {};
        delegateClearGroupCover = {};
    }
};
