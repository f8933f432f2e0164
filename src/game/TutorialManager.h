#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "frame/SingletonForSceneObject.h"

#include <array>
#include <functional>

namespace eng {
class Button;
class SceneObject;
class Transform;
} // namespace eng
class LocalizationText;

/// The five one-time tutorials over a dimmed layer: a pointer the player taps (the tutorial then taps
/// the button under it for the player) or an explanation panel with a close button, its subject lifted
/// above the dim by `HighlightManager`. Each is shown once per player, remembered under its key. The
/// screens tell it where their targets are (`SetTarget`), so it knows none of them.
class TutorialManager : public SingletonForSceneObject<TutorialManager> {
public:
    enum class E_Type { THUMBNAIL = 0, PIXEL_GROUP = 1, INGAME = 2, COMPLETE_PIXEL = 3, SKIN = 4 };
    static constexpr int TYPE_COUNT = 5;
    /// The stored "shown" value; a key never written reads as NOT_SHOWN.
    static constexpr int SHOWN = 0;
    static constexpr int NOT_SHOWN = -1;
    /// The pointer's tip sits this far from a group thumbnail's centre.
    static constexpr eng::Vector2 PIXEL_GROUP_OFFSET{30.0f, -20.0f};

    /// What a tutorial points at or explains: its object (null while it is not there, so the tutorial is
    /// not due yet) and, for the pointer, what tapping it does.
    struct Target {
        std::function<eng::Transform*()> getTransform;
        std::function<void()> onTap;
    };

    // Set by the builder.
    eng::Ref<eng::SceneObject> goDim;
    eng::Ref<eng::SceneObject> goOverlay;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Button> buttonClose;
    eng::Ref<eng::SceneObject> goButtonType;
    eng::Ref<LocalizationText> textButtonType;
    eng::Ref<eng::Transform> transButtonText;
    eng::Ref<eng::SceneObject> goExplainType;
    eng::Ref<eng::SceneObject> goIngame;
    eng::Ref<eng::SceneObject> goCompletePixel;
    eng::Ref<eng::SceneObject> goSkin;

    /// The preference key of a tutorial ("tuto_0".."tuto_4").
    [[nodiscard]] static const char* KeyOf(E_Type eType_);
    /// Whether a tutorial is due for a player with `nClearedLevel_` levels cleared who has or has not seen
    /// it.
    [[nodiscard]] static bool IsDueFor(E_Type eType_, int nClearedLevel_, bool bShown_);
    /// Whether the player has seen the tutorial.
    [[nodiscard]] static bool WasShown(E_Type eType_);

    /// `CheckTutorial` on the registered manager; false when there is none (a scene without the overlay).
    static bool Ask(E_Type eType_);

    void NexoAwake() override;

    /// Where a screen's tutorial target is; replaces an earlier one of that type.
    void SetTarget(E_Type eType_, Target target_);
    /// Shows the tutorial if it is due and its target is there; true when shown (its key is then stored).
    bool CheckTutorial(E_Type eType_);
    void Show(E_Type eType_);
    /// Hides the overlay and puts back what it lifted.
    void Hide();
    void OnClickButton();
    void OnClickClose();

    /// The overlay shows, or the world-map tutorial has handed over to the group tutorial still to come.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isShown() const;
    [[nodiscard]] E_Type type() const { return _eType; }

private:
    [[nodiscard]] eng::Transform* TargetOf(E_Type eType_) const;
    void ShowPointer(eng::Transform& target_, eng::Vector2 vecOffset_, int nTextId_);
    void ShowExplanation(eng::SceneObject* goPanel_, eng::Transform* lifted_);

    E_Type _eType = E_Type::THUMBNAIL;
    bool _bPlaying = false;
    std::array<Target, TYPE_COUNT> _arrTarget;
};
