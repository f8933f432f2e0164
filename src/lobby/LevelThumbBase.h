#pragma once

#include "engine/core/Ref.h"
#include "frame/TransformBehaviour.h"

namespace eng {
class SceneObject;
}

/// An entry of the world map's page (a level, the bonus stage, the next section) with the marker shown
/// on the one the player should play next.
class LevelThumbBase : public TransformBehaviour {
public:
    eng::Ref<eng::SceneObject> goCurrent;

    /// The marker is shown.
    [[nodiscard]] bool isCurrent() const;
};
