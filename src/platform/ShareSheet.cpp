/*
 * Shares by copying the text to SDL's clipboard and opening the folder that holds the file; the
 * subject is only logged.
 */
#include "platform/ShareSheet.h"

#include "engine/core/Log.h"
#include "platform/ShellProvider.h"

#include <SDL.h>

namespace platform {

namespace {

constexpr const char* SHARE_SHEET_LOG = "platform.ShareSheet";

} // namespace

bool ShareSheet::Share(const Request& request_) {
    eng::Log::Info(SHARE_SHEET_LOG,
                   "sharing " + request_.file.string() + " as \"" + request_.strSubject + "\"");
    const bool bCopied = SDL_SetClipboardText(request_.strText.c_str()) == 0;
    if (!bCopied) {
        eng::Log::Warning(SHARE_SHEET_LOG, std::string("the text was not copied: ") + SDL_GetError());
    }
    // Done even when the copy failed, so the player still gets the file; the result is then false.
    const bool bOpened = ShellProvider::Current().OpenFolder(request_.file.parent_path().string());
    return bCopied && bOpened;
}

} // namespace platform
