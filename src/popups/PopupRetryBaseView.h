#pragma once

class PopupRetryBase;
namespace eng {
class Transform;
}

/// The part the fail and pause popups share: Home on the left and Retry on the right, in one row.
class PopupRetryBaseView {
public:
    /// Builds the two buttons in the frame at height `nY_`, each `nWidth_` wide, and wires them.
    static void BuildHomeAndRetry(PopupRetryBase& popup_, eng::Transform* frame_, float nY_, float nWidth_);
};
