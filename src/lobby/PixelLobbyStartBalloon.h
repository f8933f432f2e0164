#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/TransformBehaviour.h"

namespace eng {
class Animator;
class Button;
} // namespace eng
class PixelGroup;

/// The balloon over a selected group: start for one heart, or (after a rewarded advertisement) start
/// with half of the group placed by the automatic run.
class PixelLobbyStartBalloon : public TransformBehaviour {
public:
    /// From the group thumbnail's centre to the balloon's tip.
    static constexpr eng::Vector2 OFFSET{28.0f, 0.0f};
    /// Where the heart-spending animation plays over the balloon.
    static constexpr eng::Vector2 HEART_POSITION{0.0f, 200.0f};
    /// Seconds between a watched advertisement and the start.
    static constexpr float REWARD_START_DELAY = 0.1f;

    eng::Ref<eng::Button> buttonJump;
    eng::Ref<eng::Button> buttonStart;
    eng::Ref<eng::Animator> aniShow;

    void NexoAwake() override;
    void Show(PixelGroup* pixelGroup_);
    void Hide() override;
    void OnClickStart();
    void OnClickJump();
    /// Spends a heart and goes into the tile game for the group (a lack of hearts stops here).
    void StartGame();

    [[nodiscard]] PixelGroup* pixelGroup() const;

private:
    /// The advertisement was watched: the game starts with half of the group placed.
    void OnRewarded();
    eng::Routine CoStartAfterReward();
    void OnHeartSpent();

    eng::Ref<PixelGroup> _pixelGroup;
    bool _bADRewared = false;
};
