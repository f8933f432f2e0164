/*
 * Reads the marker's state from the scene, so a marker under a hidden parent counts as not shown.
 */
#include "lobby/LevelThumbBase.h"

#include "engine/core/SceneObject.h"

bool LevelThumbBase::isCurrent() const {
    return goCurrent && goCurrent->activeInHierarchy();
}
