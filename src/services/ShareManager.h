#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/Singleton.h"

#include <filesystem>
#include <functional>
#include <string>

namespace eng {
class Transform;
}

/// Shares the finished picture: a square of the screen around the picture, written as
/// "ScreenShot/ScreenShot.png" in the persistent folder (each share overwrites it), handed with the share
/// text to the share sheet.
class ShareManager : public Singleton<ShareManager> {
public:
    /// The capture's side on a 1280-pixel-high screen; it scales with the screen's height.
    static constexpr float CAPTURE_SIDE = 460.0f;
    static constexpr const char* FOLDER = "ScreenShot";
    static constexpr const char* FILE = "ScreenShot.png";
    static constexpr const char* SUBJECT = "[Quadrill : Glintra]";
    /// Settings key of the store's web page that takes the package id as "id".
    static constexpr const char* STORE_PAGE_SETTING = "app.storeWebPage";
    static constexpr const char* PACKAGE_ID_SETTING = "app.packageId";

    /// Called with whether the share sheet took the picture and the text.
    using ShareCallback = std::function<void(bool bShared_)>;

    /// At the end of this frame, captures the square centred on `target_` and shares it (a routine of
    /// the framework object, so it outlives the screen that asked).
    void TakeScreenShotAndShare(eng::Ref<eng::Transform> target_, ShareCallback onShared_);

    /// The capture's side in pixels for a screen height.
    [[nodiscard]] static int CaptureSide(int nScreenHeight_);
    /// "<persistent>/ScreenShot/ScreenShot.png".
    [[nodiscard]] static std::filesystem::path FilePath();
    /// The share text in the current language, a line break, then the game's store page.
    [[nodiscard]] static std::string ShareText();

private:
    eng::Routine CoTakeScreenShotAndShare(eng::Ref<eng::Transform> target_, ShareCallback onShared_);
    /// Captures the square and writes the file; false (logged) when either fails.
    static bool SaveCapture(eng::Ref<eng::Transform> target_);
};
