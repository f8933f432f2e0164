/*
 * Passes show, hide and visibility queries on to the scene object; without one, showing and hiding
 * do nothing and both queries answer false.
 */
#include "frame/DisplayBehaviour.h"

#include "engine/core/SceneObject.h"

void DisplayBehaviour::Show() {
    if (gameObject()) {
        gameObject()->SetActive(true);
    }
}

void DisplayBehaviour::Hide() {
    if (gameObject()) {
        gameObject()->SetActive(false);
    }
}

bool DisplayBehaviour::IsShowInHierarchy() const {
    return gameObject() && gameObject()->activeInHierarchy();
}

bool DisplayBehaviour::IsShowSelf() const {
    return gameObject() && gameObject()->activeSelf();
}
