#pragma once

#include "engine/core/Vector2.h"

namespace eng {

/// Implemented by a behaviour that follows a press it receives: the event system finds the nearest live
/// handler at or above the pressed raycast target and sends it the press, every move while the pointer
/// is held, and the release. Positions are interface (canvas) coordinates.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    /// The pointer went down over this handler's element.
    virtual void OnPointerDown(Vector2 /*canvasPosition*/) {}
    /// The held pointer moved (sent once per frame in which it moved).
    virtual void OnDrag(Vector2 /*canvasPosition*/) {}
    /// The press ended: the pointer went up, or the press was cancelled.
    virtual void OnPointerUp(Vector2 /*canvasPosition*/) {}
};

} // namespace eng
