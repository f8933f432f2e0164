#pragma once

#include "engine/core/Component.h"

namespace eng {

/// Marks an object as a kinematic 2-D body (moved by game code, never by forces), as object templates
/// expect. Trigger contacts do not need a body on either side, so the marker changes no behaviour.
class Rigidbody2D : public Component {};

} // namespace eng
