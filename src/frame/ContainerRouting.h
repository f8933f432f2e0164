#pragma once

#include "frame/E_Place.h"
#include "frame/SingletonForSceneObject.h"

#include <array>
#include <functional>
#include <vector>

/// The current place and what the back key and a loss of focus do there. The container asks it every
/// frame; screens, popups, the input cover and the tutorial register their handlers with it when they
/// are built, so nothing central lists them. It lives in the "Container" scene, so a reconnect drops
/// every handler with the screens that registered it.
class ContainerRouting : public SingletonForSceneObject<ContainerRouting> {
public:
    using BlockerCallback = std::function<bool()>;
    using PopupBackKeyCallback = std::function<bool()>;
    using PlaceCallback = std::function<void()>;
    using QuitQuestionCallback = std::function<void(std::function<void()> onQuit)>;

    E_Place ePlace = E_Place::NONE;

    /// Holds the back key while it answers true (the input cover, a running tutorial).
    void AddBackKeyBlocker(BlockerCallback isBlocking_);
    /// Offered the back key before the place; answers whether a current popup took it.
    void SetPopupBackKey(PopupBackKeyCallback onBackKey_);
    /// What the back key does at a place; replaces an earlier handler of that place.
    void SetPlaceBackKey(E_Place ePlace_, PlaceCallback onBackKey_);
    /// What a loss of focus does at a place (a game pauses).
    void SetFocusLoss(E_Place ePlace_, PlaceCallback onFocusLoss_);
    /// The question asked before quitting; it runs its argument when the player agrees.
    void SetQuitQuestion(QuitQuestionCallback onAsk_);

    /// The back key: blockers first, then the current popup, then the place's handler; on the main
    /// screens (world map, shop, skins, settings) without one, the quit question.
    void HandleBackKey();
    /// Focus went away.
    void HandleFocusLoss();
    /// Asks the quit question; with none registered, nothing happens (the player is never quit silently).
    void AskToQuit(std::function<void()> onQuit_);

    /// The places where the back key asks whether to quit.
    [[nodiscard]] static bool IsMainPlace(E_Place ePlace_);

private:
    static constexpr std::size_t PLACE_COUNT = static_cast<std::size_t>(E_Place::GAME) + 1;

    std::vector<BlockerCallback> _listBackKeyBlocker;
    PopupBackKeyCallback _onPopupBackKey;
    std::array<PlaceCallback, PLACE_COUNT> _arrPlaceBackKey;
    std::array<PlaceCallback, PLACE_COUNT> _arrFocusLoss;
    QuitQuestionCallback _onQuitQuestion;
};
