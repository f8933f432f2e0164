#pragma once

#include "platform/NativeDialog.h"

#include <vector>

namespace platform {

/// The stand-in for runs without a desktop: keeps every dialog it was asked to show and answers with a
/// chosen button (the first unless told otherwise).
class RecordingNativeDialog : public NativeDialog {
public:
    explicit RecordingNativeDialog(int nAnswer_ = 0) : _nAnswer(nAnswer_) {}

    [[nodiscard]] int Show(const DialogRequest& request_) override;

    /// The button the next dialogs answer with (-1: dismissed).
    void SetAnswer(int nAnswer_) { _nAnswer = nAnswer_; }
    [[nodiscard]] const std::vector<DialogRequest>& shown() const { return _listShown; }

private:
    int _nAnswer;
    std::vector<DialogRequest> _listShown;
};

} // namespace platform
