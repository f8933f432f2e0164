/*
 * Captures a square of the screen around a target, writes it as a PNG and passes the file with a
 * text to the share sheet. The work runs in a coroutine, which captures after the frame has ended
 * and then reports one result to the callback. A capture, a write or a share that fails all arrive
 * there as false.
 */
#include "services/ShareManager.h"

#include "data/TableManager.h"
#include "data/Table_stringtableRow.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PngCodec.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/LocalFile.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "frame/NexoSDK.h"
#include "platform/ShareSheet.h"

#include <cmath>

void ShareManager::TakeScreenShotAndShare(eng::Ref<eng::Transform> target_, ShareCallback onShared_) {
    (void)NexoSDK::Instance()->StartCoroutine(CoTakeScreenShotAndShare(target_, std::move(onShared_)));
}

// Scales the side with the height and rounds to whole pixels: on a 1920-pixel-high screen 1920 /
// 1280 * 460 gives 690.
int ShareManager::CaptureSide(int nScreenHeight_) {
    return static_cast<int>(
        std::lround(static_cast<float>(nScreenHeight_) / eng::Screen::kDesignHeight * CAPTURE_SIDE));
}

std::filesystem::path ShareManager::FilePath() {
    return eng::Platform::persistentDataPath() / FOLDER / FILE;
}

std::string ShareManager::ShareText() {
    const auto* row = TableManager::Instance()->Get<Table_stringtableRow>(Table_stringtableRow::SHARE_TEXT);
    const GameSettings& settings = *GameSettings::Instance();
    // A missing text row leaves the first part empty, and the store address still follows.
    return (row ? row->GetLocalString() : std::string()) +
           "\nAndroid : " + settings.GetString(STORE_PAGE_SETTING) +
           "?id=" + settings.GetString(PACKAGE_ID_SETTING);
}

eng::Routine ShareManager::CoTakeScreenShotAndShare(eng::Ref<eng::Transform> target_,
                                                    ShareCallback onShared_) {
    // Waits until the frame is drawn, so that the capture holds the finished picture.
    co_await eng::WaitForEndOfFrame{};
    // The sheet is opened only after a successful save; otherwise it could offer the file of an
    // earlier share.
    const bool bShared =
        SaveCapture(target_) && platform::ShareSheet::Share({FilePath(), SUBJECT, ShareText()});
    if (onShared_) {
        onShared_(bShared);
    }
}

bool ShareManager::SaveCapture(eng::Ref<eng::Transform> target_) {
    const eng::Camera* camera = eng::Camera::main();
    // The target is checked here, after the wait, because it may have been destroyed in the
    // meantime.
    if (!target_ || camera == nullptr) {
        Debug::LogError("nothing to capture: no picture or no camera");
        return false;
    }
    const eng::Vector3 centre = camera->WorldToScreenPoint(target_->position());
    const int side = CaptureSide(eng::Screen::height());
    // Moves from the centre to the corner: a centre of (360, 640) and a side of 460 give (130,
    // 410).
    const eng::RectInt rect{static_cast<int>(std::lround(centre.x - side * 0.5f)),
                            static_cast<int>(std::lround(centre.y - side * 0.5f)), side, side};
    const eng::TexturePtr texture = eng::Engine::Current().GetSystem<eng::RenderSystem>().CaptureScreen(rect);
    if (!texture) {
        return false;
    }
    const std::vector<std::uint8_t> png = eng::PngCodec::Encode(*texture);
    // The folder's error is ignored because a folder that could not be made shows up as a failed
    // write below.
    std::error_code ignored;
    std::filesystem::create_directories(FilePath().parent_path(), ignored);
    std::string error;
    // An empty encoding is caught first, so it never replaces the existing file.
    if (png.empty() || !eng::LocalFile::Replace(FilePath(), png, FilePath().string() + ".tmp", error)) {
        Debug::LogError("the screenshot was not written: " + (png.empty() ? std::string("no PNG") : error));
        return false;
    }
    return true;
}
