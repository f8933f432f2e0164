#pragma once

#include "platform/NativeDialog.h"

namespace platform {

/// The desktop provider: SDL's native message box (GTK or X11 on Linux), modal over the whole program.
class SdlNativeDialog : public NativeDialog {
public:
    [[nodiscard]] int Show(const DialogRequest& request_) override;
};

} // namespace platform
