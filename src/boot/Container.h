#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/E_BootFailure.h"
#include "frame/E_Place.h"
#include "frame/SingletonForSceneObject.h"

#include <functional>
#include <string>

namespace eng {
class Camera;
class SceneObject;
} // namespace eng
class InitScreen;

/// Root behaviour of the "Container" scene: runs the boot, keeps the current place, routes the back key
/// and focus changes, and restarts the whole application through the "Reconnect" scene.
class Container : public SingletonForSceneObject<Container> {
public:
    /// The screen that owns the player's attention (held by the routing, which the screens can reach).
    using E_Place = ::E_Place;

    /// Screens taller than this (height ÷ width) show the letterbox: bars beyond the design area, under
    /// every screen, so they show only where a screen's background does not reach.
    static constexpr float LETTERBOX_RATIO = 1.7955556f;

    // Set in the scene.
    eng::Ref<eng::SceneObject> goLetterBox;
    eng::Ref<eng::SceneObject> goContainerBindingList;
    eng::Ref<eng::Camera> uiCamera;
    eng::Ref<InitScreen> initScreen;

    /// Asks whether to quit.
    void ShowQuitPopup();
    /// Restarts the application with fresh state.
    void Reconnect();
    /// Tells the player on the start screen what kind of problem stopped the boot, with retry and quit;
    /// the technical reason goes to the log.
    void StopBoot(E_BootFailure eFailure_, const std::string& strReason_);
    /// The lobby is up: the start-up notices are worked through.
    void OnInitLobby();
    /// Whether the letterbox shows for a screen of this size.
    [[nodiscard]] static bool NeedsLetterBox(int nWidth_, int nHeight_);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    eng::Routine CoBoot();
    /// Timers, hearts, progress, tweens: a fault or a record that cannot be read stops the boot.
    eng::Routine CoStartServices();
    eng::Routine CoReconnect();
    void BindUserId();
    /// Opens the reports' queue in the player's folder and starts the attribution SDK.
    void StartReporting();
    void OnNexoInitialize();
    /// The social sign-in is ready: the boot is done.
    void OnInitFacebook();
    void HandleFocus(bool bFocus_);
    /// Shows the letterbox by the rule for the screen's present size.
    void ApplyLetterBox();

    bool _bFocus = false;
    /// A step failed: the boot does not go on past the start screen's error.
    bool _bBootStopped = false;
    int _nScreenWidth = 0;
    int _nScreenHeight = 0;
};
