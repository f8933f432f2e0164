/*
 * Shows a dialog request as an SDL message box and returns the position of the chosen button in
 * the request's list, or -1 when the box fails. The call blocks until the box is closed.
 */
#include "platform/SdlNativeDialog.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace platform {

int SdlNativeDialog::Show(const DialogRequest& request_) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    buttons.reserve(request_.listButton.size());
    for (std::size_t i = 0; i < request_.listButton.size(); ++i) {
        SDL_MessageBoxButtonData button{};
        button.buttonid = static_cast<int>(i);
        // Borrowed from the request, not copied; the request outlives the box because Show returns
        // only after it closes. A lone button gets both key flags.
        button.text = request_.listButton[i].c_str();
        // Enter picks the last button (the positive one), Escape the first.
        if (i + 1 == request_.listButton.size()) {
            button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        if (i == 0) {
            button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        buttons.push_back(button);
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = request_.strTitle.c_str();
    data.message = request_.strMessage.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    // Stays -1 if SDL names no button, so callers see the same value as for a failure.
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        eng::Log::Error("platform.Dialog", std::string("message box failed: ") + SDL_GetError());
        return -1;
    }
    return chosen;
}

} // namespace platform
