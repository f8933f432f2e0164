#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;

/// What one keyframe track of a clip drives on its target object.
enum class AnimatedProperty {
    PositionX, // local position, design units
    PositionY,
    PositionZ,
    ScaleX, // local scale
    ScaleY,
    ScaleZ,
    RotationZ, // local z-rotation, degrees
    ColorR,    // colour of the object's Graphic (Image, Text), else of its SpriteRenderer; 0..1
    ColorG,
    ColorB,
    ColorA,
    GroupAlpha, // alpha of the object's CanvasGroup
    Active,     // the object's own active flag; always stepped (on at 0.5 and above)
};

/// How a track moves from one keyframe to the next.
enum class Interpolation {
    Linear,
    Smooth,   // Hermite with flat tangents: eases in and out
    Constant, // holds the key's value until the next key
};

/// One key of a track: a time in seconds from the clip's start, a value, and how the segment after it
/// is interpolated. The builder uses it with floats, vectors, colours and flags.
template <typename T> struct AnimationKey {
    float time = 0.0f;
    T value{};
    Interpolation interpolation = Interpolation::Linear;
};

/// A keyframe track: a property of the object at a relative path from the animated object ("" is the
/// object itself, "Panel/Icon" a descendant). Keys are sorted by time.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<AnimationKey<float>> keys;
};

/// A callback at a time of the clip; it receives the animated object (the one holding the animator).
struct AnimationEvent {
    float time = 0.0f;
    std::function<void(SceneObject&)> callback;
};

/// Where a playhead moved during one advance, in seconds since the clip started (not wrapped). The
/// start of a playback includes its first instant, so an event at the starting time fires too.
struct PlayheadStep {
    double from = 0.0;
    double to = 0.0;
    bool includesFrom = false;
};

/// An immutable animation: a length, a loop flag, keyframe tracks and timed events. Shared between every
/// animator and animation component that plays it; made with AnimationClipBuilder.
class AnimationClip {
public:
    /// Sorts the keys and events and clamps the events into the clip; a negative length counts as 0.
    AnimationClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks,
                  std::vector<AnimationEvent> events);

    /// The name it was built with (a legacy animation's default key).
    [[nodiscard]] const std::string& name() const { return _name; }
    /// Seconds.
    [[nodiscard]] float length() const { return _length; }
    /// Whether the playhead wraps to the start after the length.
    [[nodiscard]] bool isLooping() const { return _loop; }
    /// The keyframe tracks, keys sorted by time.
    [[nodiscard]] const std::vector<AnimationTrack>& tracks() const { return _tracks; }
    /// Sorted by time, each within 0..length.
    [[nodiscard]] const std::vector<AnimationEvent>& events() const { return _events; }

    /// The clip time at which the pose is sampled for a playhead `time` seconds after the start: wrapped
    /// for a looping clip, held at the end otherwise.
    [[nodiscard]] float PoseTime(double time) const;
    /// The value of a track at a clip time (0..length).
    [[nodiscard]] static float Evaluate(const AnimationTrack& track, float time);

    /// Calls `visit(event)` for each event the step passed, in order and once per pass (a looping clip
    /// passes its events once per cycle); stops when `visit` returns false.
    template <typename Visit> void ForEachEventPassed(const PlayheadStep& step, Visit&& visit) const;

private:
    template <typename Visit>
    bool VisitCycle(double cycleStart, const PlayheadStep& step, Visit& visit) const;

    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;
};

/// Clips are shared and never change once built.
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

template <typename Visit>
void AnimationClip::ForEachEventPassed(const PlayheadStep& step, Visit&& visit) const {
    if (_events.empty() || step.to < step.from) {
        return;
    }
    if (!_loop || _length <= 0.0f) {
        VisitCycle(0.0, step, visit);
        return;
    }
    // A huge step over a short loop still passes each cycle once; cap it so a stall cannot spin.
    constexpr double kMaxCycles = 1000.0;
    const double length = _length;
    const double first = std::floor(step.from / length);
    const double last = std::min(std::floor(step.to / length), first + kMaxCycles);
    for (double cycle = first; cycle <= last; cycle += 1.0) {
        if (!VisitCycle(cycle * length, step, visit)) {
            return;
        }
    }
}

template <typename Visit>
bool AnimationClip::VisitCycle(double cycleStart, const PlayheadStep& step, Visit& visit) const {
    for (const AnimationEvent& event : _events) {
        const double at = cycleStart + event.time;
        const bool afterFrom = step.includesFrom ? at >= step.from : at > step.from;
        if (afterFrom && at <= step.to && !visit(event)) {
            return false;
        }
    }
    return true;
}

} // namespace eng
