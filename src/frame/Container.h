#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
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
    /// The screen that owns the player's attention.
    enum class E_Place {
        NONE = 0,
        PIXEL_WORLDMAP = 1,
        SHOP = 2,
        SKIN = 3,
        SETTING = 4,
        PIXEL_LOBBY = 5,
        GAME_LOADING = 6,
        GAME = 7
    };

    /// Screens taller than this (height ÷ width) show the letterbox.
    static constexpr float LETTERBOX_RATIO = 1.7955556f;

    // Set in the scene.
    eng::Ref<eng::SceneObject> goLetterBox;
    eng::Ref<eng::SceneObject> goContainerBindingList;
    eng::Ref<eng::Camera> uiCamera;
    eng::Ref<InitScreen> initScreen;

    E_Place ePlace = E_Place::NONE;

    /// The services the back key and focus changes consult. Each screen and service sets its entry when
    /// it comes up; an entry left empty means that service is not there (nothing covers input, no
    /// tutorial plays, no popup is current, the place does nothing).
    struct Routing {
        std::function<bool()> isInputCovered;
        std::function<bool()> isTutorialPlaying;
        /// Gives the back key to the current popup; false when no popup is current.
        std::function<bool()> popupBackKey;
        /// The back key on the picture screen (it shrinks) and in a game (it pauses).
        std::function<void()> pixelLobbyBackKey;
        std::function<void()> gameBackKey;
        /// Pauses whatever game is shown when focus is lost during play.
        std::function<void()> pauseGameOnFocusLoss;
        /// Asks whether to quit; runs its argument on OK.
        std::function<void(std::function<void()> onQuit)> quitQuestion;
    };
    [[nodiscard]] Routing& routing() { return _routing; }

    /// Asks whether to quit.
    void ShowQuitPopup();
    /// Restarts the application with fresh state.
    void Reconnect();
    /// Shows the reason the boot stopped on the start screen, with retry and quit.
    void StopBoot(const std::string& strReason_);
    /// Whether the letterbox shows for a screen of this size.
    [[nodiscard]] static bool NeedsLetterBox(int nWidth_, int nHeight_);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    eng::Routine CoBoot();
    eng::Routine CoReconnect();
    void BindUserId();
    void OnNexoInitialize();
    void HandleBackKey();
    void HandleFocus(bool bFocus_);

    Routing _routing;
    bool _bFocus = false;
};
