/*
 * Keeps the full-screen choice in the preference store and brings the window in line with it. Set
 * stores and then applies, ApplyStored only applies, and F11 goes through Toggle and so through
 * Set.
 */
#include "lobby/FullScreenSwitch.h"

#include "data/PlayerPrefsManager.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PreferenceStore.h"

namespace {

void ApplyToWindow(bool bOn_) {
    eng::Renderer& renderer = eng::Engine::Current().GetSystem<eng::RenderSystem>().renderer();
    // The renderer is asked first, so a window already in the wanted mode is left alone.
    if (renderer.IsFullScreen() != bOn_) {
        (void)renderer.SetFullScreen(bOn_);
    }
}

} // namespace

bool FullScreenSwitch::IsOn() {
    return PlayerPrefsManager::Store().GetInt(PREFERENCE, 0) != 0;
}

void FullScreenSwitch::Set(bool bOn_) {
    // Stored before it is applied, so the choice is kept even if the window does not change.
    PlayerPrefsManager::Store().SetInt(PREFERENCE, bOn_ ? 1 : 0);
    ApplyToWindow(bOn_);
}

void FullScreenSwitch::ApplyStored() {
    ApplyToWindow(IsOn());
}

void FullScreenSwitch::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::F11)) {
        Toggle();
    }
}
