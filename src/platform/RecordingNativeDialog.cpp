/*
 * Records each request, then answers the preset index, or -1 when no such button exists.
 */
#include "platform/RecordingNativeDialog.h"

namespace platform {

int RecordingNativeDialog::Show(const DialogRequest& request_) {
    _listShown.push_back(request_);
    return _nAnswer < static_cast<int>(request_.listButton.size()) ? _nAnswer : -1;
}

} // namespace platform
