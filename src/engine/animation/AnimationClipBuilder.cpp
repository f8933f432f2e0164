/*
 * Collects tracks and events through chained calls and hands them to a new clip. The typed methods
 * all end in one shared helper, which splits a vector, colour, flag or number into single-float
 * tracks. Along the way the latest key or event time is remembered, and it becomes the clip's
 * length when none was set. Rejected input is logged and skipped, so the chain carries on.
 */
#include "engine/animation/AnimationClipBuilder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {
constexpr const char* kAnimationClipBuilderModule = "eng.Animation";
} // namespace

AnimationClipBuilder::AnimationClipBuilder(std::string name) : _name(std::move(name)) {}

// A rejected value leaves any earlier length in place. Zero is accepted and counts as a length
// that was set, so it overrides the latest key time.
AnimationClipBuilder& AnimationClipBuilder::Length(float seconds) {
    if (seconds < 0.0f) {
        Log::Error(kAnimationClipBuilderModule, "clip '" + _name + "' cannot have a negative length");
        return *this;
    }
    _length = seconds;
    return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Loop(bool loop) {
    _loop = loop;
    return *this;
}

// Starts from 0 and only grows, so a negative time never shortens the clip.
void AnimationClipBuilder::NoteTime(float time) {
    _latest = std::max(_latest, time);
}

// Makes one track per channel, each with all the key times and interpolations but only its own
// component of the value. Three position keys therefore give three tracks of three keys. An empty
// key list still adds tracks, and these evaluate to 0.
template <typename T, typename Channel>
void AnimationClipBuilder::AddChannels(const std::string& path, std::initializer_list<AnimationKey<T>> keys,
                                       std::initializer_list<std::pair<AnimatedProperty, Channel>> channels) {
    for (const auto& [property, channel] : channels) {
        AnimationTrack track{path, property, {}};
        track.keys.reserve(keys.size());
        for (const AnimationKey<T>& key : keys) {
            track.keys.push_back({key.time, channel(key.value), key.interpolation});
            NoteTime(key.time);
        }
        _tracks.push_back(std::move(track));
    }
}

AnimationClipBuilder& AnimationClipBuilder::Track(const std::string& path, AnimatedProperty property,
                                                  std::initializer_list<AnimationKey<float>> keys) {
    using Get = float (*)(float);
    // The template arguments are spelled out because they cannot be deduced from the nested
    // braces. Lambdas without captures convert to the plain function pointer type, which lets
    // different ones share a list.
    AddChannels<float, Get>(path, keys, {{property, [](float v) { return v; }}});
    return *this;
}

AnimationClipBuilder& AnimationClipBuilder::LocalPosition(const std::string& path,
                                                          std::initializer_list<AnimationKey<Vector3>> keys) {
    using Get = float (*)(Vector3);
    AddChannels<Vector3, Get>(path, keys,
                              {{AnimatedProperty::PositionX, [](Vector3 v) { return v.x; }},
                               {AnimatedProperty::PositionY, [](Vector3 v) { return v.y; }},
                               {AnimatedProperty::PositionZ, [](Vector3 v) { return v.z; }}});
    return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Scale(const std::string& path,
                                                  std::initializer_list<AnimationKey<float>> keys) {
    using Get = float (*)(float);
    // One reader serves the three axes, so a key of 1.05 scales x, y and z alike.
    const Get same = [](float v) { return v; };
    AddChannels<float, Get>(path, keys,
                            {{AnimatedProperty::ScaleX, same},
                             {AnimatedProperty::ScaleY, same},
                             {AnimatedProperty::ScaleZ, same}});
    return *this;
}

AnimationClipBuilder& AnimationClipBuilder::LocalScale(const std::string& path,
                                                       std::initializer_list<AnimationKey<Vector3>> keys) {
    using Get = float (*)(Vector3);
    AddChannels<Vector3, Get>(path, keys,
                              {{AnimatedProperty::ScaleX, [](Vector3 v) { return v.x; }},
                               {AnimatedProperty::ScaleY, [](Vector3 v) { return v.y; }},
                               {AnimatedProperty::ScaleZ, [](Vector3 v) { return v.z; }}});
    return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Rotation(const std::string& path,
                                                     std::initializer_list<AnimationKey<float>> keys) {
    // A single-float property needs no splitting and goes straight to a track.
    return Track(path, AnimatedProperty::RotationZ, keys);
}

AnimationClipBuilder& AnimationClipBuilder::Color(const std::string& path,
                                                  std::initializer_list<AnimationKey<eng::Color>> keys) {
    using Get = float (*)(eng::Color);
    AddChannels<eng::Color, Get>(path, keys,
                                 {{AnimatedProperty::ColorR, [](eng::Color c) { return c.r; }},
                                  {AnimatedProperty::ColorG, [](eng::Color c) { return c.g; }},
                                  {AnimatedProperty::ColorB, [](eng::Color c) { return c.b; }},
                                  {AnimatedProperty::ColorA, [](eng::Color c) { return c.a; }}});
    return *this;
}

// Adds a track for the alpha channel alone, leaving red, green and blue without keys from this
// call.
AnimationClipBuilder& AnimationClipBuilder::Alpha(const std::string& path,
                                                  std::initializer_list<AnimationKey<float>> keys) {
    return Track(path, AnimatedProperty::ColorA, keys);
}

AnimationClipBuilder& AnimationClipBuilder::GroupAlpha(const std::string& path,
                                                       std::initializer_list<AnimationKey<float>> keys) {
    return Track(path, AnimatedProperty::GroupAlpha, keys);
}

AnimationClipBuilder& AnimationClipBuilder::Active(const std::string& path,
                                                   std::initializer_list<AnimationKey<bool>> keys) {
    using Get = float (*)(bool);
    // Flags are stored as 1 or 0, so they fit the same float tracks as the other properties;
    // evaluation steps between them whatever interpolation the key carries.
    AddChannels<bool, Get>(path, keys,
                           {{AnimatedProperty::Active, [](bool on) { return on ? 1.0f : 0.0f; }}});
    return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Event(float time, std::function<void(SceneObject&)> callback) {
    if (!callback) {
        Log::Error(kAnimationClipBuilderModule, "clip '" + _name + "' got an event without a callback");
        return *this;
    }
    // An event can lengthen the clip too: with keys up to 0.3 and an event at 0.5, the length is
    // 0.5. Under a shorter set length, the clip's constructor pulls the event back to the end.
    NoteTime(time);
    _events.push_back({time, std::move(callback)});
    return *this;
}

AnimationClipBuilder& AnimationClipBuilder::Event(float time, std::function<void()> callback) {
    if (!callback) {
        // An empty callback is passed on as an empty one of the other type, so that overload logs
        // it. Wrapping it in the lambda below would hide that it is empty until it was called.
        return Event(time, std::function<void(SceneObject&)>{});
    }
    return Event(time, [callback = std::move(callback)](SceneObject&) { callback(); });
}

// Copies the name, tracks and events instead of moving them, so the builder can be extended and
// built again without touching clips already made.
AnimationClipPtr AnimationClipBuilder::Build() const {
    return std::make_shared<AnimationClip>(_name, _length.value_or(_latest), _loop, _tracks, _events);
}

} // namespace eng
