#pragma once

#include "engine/core/SceneObject.h"
#include "frame/SingletonForSceneObject.h"

/// Base of the screen roots (the game, the lobby): a scene-object singleton that shows and hides its own
/// scene object.
template <typename T> class SceneBase : public SingletonForSceneObject<T> {
public:
    void NexoAwake() override { SingletonForSceneObject<T>::NexoAwake(); }
    virtual void Show() {
        if (!this->gameObject()->activeSelf()) {
            this->gameObject()->SetActive(true);
        }
    }
    virtual void Hide() {
        if (this->gameObject()->activeSelf()) {
            this->gameObject()->SetActive(false);
        }
    }
};
