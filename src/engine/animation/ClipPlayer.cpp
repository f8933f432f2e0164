/*
 * Moves the playhead of a clip, fires the events it passes and writes the sampled pose under a
 * root transform. Advance stores the new time, runs the callbacks and then calls Apply, which
 * resolves each track to a target and writes its value. The bindings run parallel to the clip's
 * tracks, one slot per track. Callbacks and activation hooks may re-enter Start, so both loops
 * hold their own reference to the clip and compare the generation with the one they began with.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {
constexpr const char* kClipPlayerModule = "eng.Animation";

void SetChannel(Color& color, AnimatedProperty property, float value) {
    switch (property) {
    case AnimatedProperty::ColorR:
        color.r = value;
        break;
    case AnimatedProperty::ColorG:
        color.g = value;
        break;
    case AnimatedProperty::ColorB:
        color.b = value;
        break;
    default:
        color.a = value;
        break;
    }
}

// A track drives a single component, so the current position and scale are read first and the
// other components are written back unchanged.
void WriteTransform(Transform& transform, AnimatedProperty property, float value) {
    Vector3 position = transform.localPosition();
    Vector3 scale = transform.localScale();
    switch (property) {
    case AnimatedProperty::PositionX:
        position.x = value;
        break;
    case AnimatedProperty::PositionY:
        position.y = value;
        break;
    case AnimatedProperty::PositionZ:
        position.z = value;
        break;
    case AnimatedProperty::ScaleX:
        scale.x = value;
        break;
    case AnimatedProperty::ScaleY:
        scale.y = value;
        break;
    case AnimatedProperty::ScaleZ:
        scale.z = value;
        break;
    // Resolve sends colour, group alpha and active tracks to other kinds of target, so what is
    // left here is the rotation.
    default:
        transform.SetLocalRotation(value);
        return;
    }
    transform.SetLocalPosition(position);
    transform.SetLocalScale(scale);
}
} // namespace

void ClipPlayer::Start(AnimationClipPtr clip, double time) {
    // Restarting the same clip keeps the targets already found. Another clip needs a fresh vector
    // of its own track count, because Apply indexes it by track.
    if (clip != _clip) {
        _bindings.assign(clip ? clip->tracks().size() : 0, Binding{});
    }
    _clip = std::move(clip);
    _time = std::max(0.0, time);
    _fresh = true;
    // Changes even when the same clip restarts, so a loop further up the stack notices.
    ++_generation;
}

void ClipPlayer::Clear() {
    Start(nullptr, 0.0);
    _fresh = false;
}

void ClipPlayer::Advance(double delta, const Behaviour& owner) {
    const AnimationClipPtr clip = _clip; // a callback may start another clip; keep this one alive
    const PlayheadStep step{_time, _time + delta, _fresh};
    // Stored before the events fire: a callback that calls Start sets its own time, which a later
    // store would overwrite. Without a clip the time still moves.
    _time = step.to;
    _fresh = false;
    if (!clip) {
        return;
    }
    const std::uint32_t generation = _generation;
    SceneObject& target = *owner.gameObject();
    clip->ForEachEventPassed(step, [&](const AnimationEvent& event) {
        // An event that throws a standard exception is logged, and the later events and the pose
        // still follow.
        try {
            event.callback(target);
        } catch (const std::exception& e) {
            Log::Error(kClipPlayerModule,
                       "event of clip '" + clip->name() + "' on '" + target.name() + "': " + e.what());
        }
        return _generation == generation && owner.IsLive();
    });
    // After a restart from a callback this writes the new clip's pose at its start time.
    if (owner.IsLive()) {
        Apply(*owner.transform());
    }
}

void ClipPlayer::Apply(Transform& root) {
    if (!_clip) {
        return;
    }
    const AnimationClipPtr clip = _clip; // activating an object may run hooks that restart this player
    const std::uint32_t generation = _generation;
    const float poseTime = clip->PoseTime(_time);
    const auto& tracks = clip->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        Binding& binding = _bindings[i];
        // Empty when never found or since destroyed. A missing target is looked up again on every
        // Apply, so an object added later is picked up.
        if (!binding.target) {
            binding = Resolve(root, tracks[i]);
            if (!binding.target) {
                continue;
            }
        }
        Write(binding, tracks[i].property, AnimationClip::Evaluate(tracks[i], poseTime));
        // A restart may have reassigned the bindings, so neither the reference nor the index can
        // be used any more.
        if (_generation != generation) {
            return;
        }
    }
}

ClipPlayer::Binding ClipPlayer::Resolve(Transform& root, const AnimationTrack& track) {
    Transform* transform = track.path.empty() ? &root : root.Find(track.path);
    if (!transform) {
        return {};
    }
    SceneObject* object = transform->gameObject();
    switch (track.property) {
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA:
        // A Graphic takes precedence when the object has a SpriteRenderer as well.
        if (auto* graphic = object->GetComponent<Graphic>()) {
            return {graphic, TargetKind::Graphic};
        }
        if (auto* sprite = object->GetComponent<SpriteRenderer>()) {
            return {sprite, TargetKind::Sprite};
        }
        return {};
    case AnimatedProperty::GroupAlpha:
        if (auto* group = object->GetComponent<CanvasGroup>()) {
            return {group, TargetKind::Group};
        }
        return {};
    case AnimatedProperty::Active:
        return {object, TargetKind::Object};
    default:
        return {transform, TargetKind::Transform};
    }
}

// The casts rely on the kind that Resolve stored with the pointer, and Apply calls this only with
// a target present.
void ClipPlayer::Write(const Binding& binding, AnimatedProperty property, float value) {
    Object* target = binding.target.Get();
    switch (binding.kind) {
    case TargetKind::Transform:
        WriteTransform(*static_cast<Transform*>(target), property, value);
        break;
    case TargetKind::Graphic: {
        auto* graphic = static_cast<Graphic*>(target);
        Color color = graphic->color();
        SetChannel(color, property, value);
        graphic->SetColor(color);
        break;
    }
    case TargetKind::Sprite:
        SetChannel(static_cast<SpriteRenderer*>(target)->color, property, value);
        break;
    case TargetKind::Group:
        static_cast<CanvasGroup*>(target)->alpha = value;
        break;
    case TargetKind::Object:
        // The sampled value becomes a switch: 0.5 activates the object, 0.49 deactivates it.
        static_cast<SceneObject*>(target)->SetActive(value >= 0.5f);
        break;
    case TargetKind::None:
        break;
    }
}

} // namespace eng
