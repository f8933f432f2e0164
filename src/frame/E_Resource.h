#pragma once

/// The object templates known to the resource manager; the value is the template's index, and the popup
/// manager's key for every popup.
enum class E_Resource {
    CanvasCoverManager = 0,
    CommonResource = 1,
    PopupCloudData = 2,
    PopupCommon = 3,
    PopupGameClear = 4,
    PopupGameFail = 5,
    PopupGamePause = 6,
    PopupLack = 7,
    PopupLanguage = 8,
    PopupNextSection = 9,
    PopupReview = 10,
    PopupShop = 11,
    PopupShowerGamePause = 12,
    PopupShowGameClear = 13, // makes a PopupShowerGameClear
    ResourceManager = 14,
    TutorialManager = 15,
    SoundManager = 16,
    Count
};
