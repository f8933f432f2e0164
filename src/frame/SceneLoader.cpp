#include "frame/SceneLoader.h"

#include "frame/Debug.h"

void SceneLoader::LoadAll() {
    // This build adds no scenes; the engine loads scenes one at a time, so a listed name is reported.
    for (_nLoadIndex = 0; _nLoadIndex < static_cast<int>(_arrScene.size()); ++_nLoadIndex) {
        Debug::LogError("additive scene loading is not available: " +
                        _arrScene[static_cast<std::size_t>(_nLoadIndex)]);
    }
    _arrScene.clear();
}
