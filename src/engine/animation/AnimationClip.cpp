/*
 * Puts clip data in order once, at construction, so that sampling can rely on it. A playhead time
 * is first turned into a clip time by wrapping or clamping, and a track is then evaluated at that
 * time by finding the two keys around it and blending.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace eng {

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks,
                             std::vector<AnimationEvent> events)
    : _name(std::move(name)), _length(std::max(0.0f, length)), _loop(loop), _tracks(std::move(tracks)),
      _events(std::move(events)) {
    for (AnimationTrack& track : _tracks) {
        // A stable sort keeps keys of equal time in the order given; at that time the last of them
        // supplies the value.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    for (AnimationEvent& event : _events) {
        // Clamping comes before sorting: in a 1 s clip an event at 1.5 moves to 1.0.
        event.time = std::clamp(event.time, 0.0f, _length);
    }
    std::stable_sort(_events.begin(), _events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

float AnimationClip::PoseTime(double time) const {
    if (_length <= 0.0f || time <= 0.0) {
        return 0.0f;
    }
    if (_loop) {
        // With a length of 2, a time of 5 gives 1, and exactly 2 gives 0.
        return static_cast<float>(std::fmod(time, static_cast<double>(_length)));
    }
    return static_cast<float>(std::min(time, static_cast<double>(_length)));
}

float AnimationClip::Evaluate(const AnimationTrack& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) {
        return 0.0f;
    }
    // The first key after `time`; the segment runs from the key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey<float>& key) { return t < key.time; });
    // Before the first key its value is held, and after the last key that one's.
    if (next == keys.begin()) {
        return keys.front().value;
    }
    const AnimationKey<float>& from = *(next - 1);
    if (next == keys.end()) {
        return from.value;
    }
    const AnimationKey<float>& to = *next;
    const Interpolation mode =
        track.property == AnimatedProperty::Active ? Interpolation::Constant : from.interpolation;
    const float span = to.time - from.time;
    float u = span > 0.0f ? (time - from.time) / span : 1.0f;
    switch (mode) {
    case Interpolation::Constant:
        return from.value;
    case Interpolation::Smooth:
        // For example, u = 0.25 becomes 0.15625.
        u = u * u * (3.0f - 2.0f * u);
        break;
    case Interpolation::Linear:
        break;
    }
    return from.value + (to.value - from.value) * u;
}

} // namespace eng
