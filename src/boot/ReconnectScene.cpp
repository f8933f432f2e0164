/*
 * Registers a builder that makes one object with the Reconnect behaviour, which does the rest.
 */
#include "boot/ReconnectScene.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "boot/Reconnect.h"

void ReconnectScene::Register() {
    eng::SceneManager::RegisterScene(
        NAME, [] { eng::SceneObject::Create("Reconnect")->AddComponent<Reconnect>(); });
}
