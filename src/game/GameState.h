#pragma once

#include "engine/core/Ref.h"
#include "frame/TransformBehaviour.h"

#include <functional>

namespace eng {
class Animator;
class Image;
class SceneObject;
class Text;
} // namespace eng

/// The bar at the top of the tile game: the counters of one game and its clock, which runs down only
/// while the game is played, drains a bar, shows seconds and thousandths and warns in the last 5 seconds.
class GameState : public TransformBehaviour {
public:
    using DelegateTimeOver = std::function<void()>;
    /// Seconds left at which the hurry-up warning shows.
    static constexpr float WARNING_SECONDS = 5.0f;

    eng::Ref<eng::Text> textRemainPixel;
    eng::Ref<eng::Text> textRestTimeSec;
    eng::Ref<eng::Text> textRestTimeMilli;
    eng::Ref<eng::Image> imageRemainSeconds;
    eng::Ref<eng::Image> imageGoal;
    eng::Ref<eng::SceneObject> goTimeWarning;
    eng::Ref<eng::Animator> aniHurryUpText;
    eng::Ref<eng::Animator> aniRemainCount;
    eng::Ref<eng::SceneObject> goState;

    /// The game's time-over operation.
    DelegateTimeOver delegateTimeOver;
    /// Whether the clock may run this frame (the game is being played).
    std::function<bool()> delegateIsPlaying;

    /// Starts a game: the limit, the pixels of the group, counters at 0.
    void SetData(int nTotalPixelCount_, float nRemainSeconds_);
    /// One pixel taken (unless every one is).
    void Correct();
    /// One collect streak landed: the counter steps down.
    void SetRemainCount(int n_);
    /// Refreshes the counter from the pixels taken.
    void SetRemainCount();
    void WriteRestTime();
    void ResetTextRestTime();
    void OnPlayHurryUpText();
    /// Sets the seconds left (a continue, an automatic run) and refreshes the display.
    void SetRemainSeconds(float nRemainSeconds_);

    [[nodiscard]] float remainSeconds() const { return _nRemainSeconds; }
    [[nodiscard]] float originalRemainSeconds() const { return _nOrigianlRemainSeconds; }
    [[nodiscard]] bool isClear() const { return _bClear; }
    [[nodiscard]] int pixelCount() const { return static_cast<int>(_nPixelCount); }
    [[nodiscard]] int pixelCountForDisplay() const { return static_cast<int>(_nPixelCountForDisplay); }

protected:
    void Update() override;

private:
    void ShowRemainCount(float nShown_);

    float _nOrigianlRemainSeconds = 0.0f;
    float _nRemainSeconds = 0.0f;
    float _nTotalPixelCount = 0.0f;
    float _nPixelCount = 0.0f;
    float _nPixelCountForDisplay = 0.0f;
    bool _bClear = false;
    // Text buffers reused every frame, so the clock allocates nothing.
    char _szSeconds[24] = {};
    char _szMilli[8] = {};
};
