#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace eng {

/// Writes a clip in code, one line per animated property:
///
///     AnimationClipPtr show = AnimationClipBuilder("popup_animator_show")
///         .Scale("Panel", {{0.0f, 0.6f, Interpolation::Smooth}, {0.2f, 1.05f}, {0.3f, 1.0f}})
///         .GroupAlpha("", {{0.0f, 0.0f}, {0.15f, 1.0f}})
///         .Active("Panel/Glow", {{0.0f, false}, {0.3f, true}})
///         .Event(0.3f, [](SceneObject& popup) { ... })
///         .Build();
///
/// The length is the latest key or event time unless set; clips do not loop unless told.
class AnimationClipBuilder {
public:
    /// Starts an empty clip of that name.
    explicit AnimationClipBuilder(std::string name);

    /// Seconds; keys after it are held at their value at the end.
    AnimationClipBuilder& Length(float seconds);
    /// Whether the clip wraps to its start (normalized time keeps counting the cycles).
    AnimationClipBuilder& Loop(bool loop = true);

    /// One property of the object at `path`.
    AnimationClipBuilder& Track(const std::string& path, AnimatedProperty property,
                                std::initializer_list<AnimationKey<float>> keys);
    /// Local position (x, y and z).
    AnimationClipBuilder& LocalPosition(const std::string& path,
                                        std::initializer_list<AnimationKey<Vector3>> keys);
    /// Uniform local scale (x, y and z together).
    AnimationClipBuilder& Scale(const std::string& path, std::initializer_list<AnimationKey<float>> keys);
    /// Local scale per axis.
    AnimationClipBuilder& LocalScale(const std::string& path,
                                     std::initializer_list<AnimationKey<Vector3>> keys);
    /// Local z-rotation in degrees.
    AnimationClipBuilder& Rotation(const std::string& path, std::initializer_list<AnimationKey<float>> keys);
    /// Colour of the Graphic (or SpriteRenderer), all four channels.
    AnimationClipBuilder& Color(const std::string& path,
                                std::initializer_list<AnimationKey<eng::Color>> keys);
    /// Alpha of the Graphic (or SpriteRenderer) only.
    AnimationClipBuilder& Alpha(const std::string& path, std::initializer_list<AnimationKey<float>> keys);
    /// Alpha of the CanvasGroup on the object.
    AnimationClipBuilder& GroupAlpha(const std::string& path,
                                     std::initializer_list<AnimationKey<float>> keys);
    /// The object's own active flag, stepped.
    AnimationClipBuilder& Active(const std::string& path, std::initializer_list<AnimationKey<bool>> keys);

    /// A callback at a clip time; it gets the animated object.
    AnimationClipBuilder& Event(float time, std::function<void(SceneObject&)> callback);
    /// A callback at a clip time that needs no object.
    AnimationClipBuilder& Event(float time, std::function<void()> callback);

    /// The finished clip.
    [[nodiscard]] AnimationClipPtr Build() const;

private:
    template <typename T, typename Channel>
    void AddChannels(const std::string& path, std::initializer_list<AnimationKey<T>> keys,
                     std::initializer_list<std::pair<AnimatedProperty, Channel>> channels);
    void NoteTime(float time);

    std::string _name;
    std::optional<float> _length;
    float _latest = 0.0f;
    bool _loop = false;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;
};

} // namespace eng
