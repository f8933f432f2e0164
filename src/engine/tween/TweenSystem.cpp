/*
 * Owns the tweens and sequences in pools and moves them forward once per tween phase. RunPhase
 * walks the list of running ids and adds frame time to each record; rendering then captures the
 * start value on first play, applies the eased value, and on completion releases the record before
 * calling its callback. A tween that joins a sequence leaves the list and is rendered by the
 * sequence at a time relative to its own place in it. Setters, getters and callbacks are user code
 * that may kill or create tweens, so records are looked up again by id after such calls, and the
 * list is compacted only after the walk.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <limits>
#include <string>

namespace eng {

namespace {

constexpr const char* kTweenSystemModule = "eng.Tween";
// Frame times are float; sums of them may fall a hair short of a duration that they meet exactly.
constexpr double kTweenTimeSlack = 1e-6;
// Serves both as the total length of an endless tween and as the time that drives a sequence past
// its last item when it is killed with `complete`.
constexpr double kForever = std::numeric_limits<double>::infinity();

// Runs user code so that a std::exception from it is logged and stops there: the walk over the
// other tweens goes on, and the calling method continues as if the call had returned.
template <typename Fn> void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(kTweenSystemModule, std::string("fault in a tween callback: ") + e.what());
    }
}

// Exact at both ends: 0 gives `from`, 1 gives `to`.
TweenValue Lerp(const TweenValue& from, const TweenValue& to, float t) {
    TweenValue value;
    for (std::size_t i = 0; i < value.size(); ++i) {
        value[i] = from[i] * (1.0f - t) + to[i] * t;
    }
    return value;
}

// The target's current value of a property (not for Float and paths).
TweenValue ReadValue(TweenProperty property, const Object* target) {
    // The casts rely on the property alone to tell the target's type, so whoever makes a tween
    // must pair the two correctly. Single-axis and alpha-only properties still read the whole
    // position or colour; WriteValue later picks out the slot it needs.
    switch (property) {
    case TweenProperty::Position:
        return ToTweenValue(static_cast<const Transform*>(target)->position());
    case TweenProperty::LocalPosition:
    case TweenProperty::LocalPositionX:
    case TweenProperty::LocalPositionY:
        return ToTweenValue(static_cast<const Transform*>(target)->localPosition());
    case TweenProperty::LocalScale:
        return ToTweenValue(static_cast<const Transform*>(target)->localScale());
    case TweenProperty::GraphicColor:
    case TweenProperty::GraphicAlpha:
        return ToTweenValue(static_cast<const Graphic*>(target)->color());
    case TweenProperty::SpriteColor:
    case TweenProperty::SpriteAlpha:
        return ToTweenValue(static_cast<const SpriteRenderer*>(target)->color);
    case TweenProperty::CanvasGroupAlpha:
        return {0.0f, 0.0f, 0.0f, static_cast<const CanvasGroup*>(target)->alpha};
    case TweenProperty::Float:
    case TweenProperty::Path:
    case TweenProperty::LocalPath:
        break;
    }
    return {};
}

void WriteValue(TweenProperty property, Object* target, const TweenValue& value) {
    switch (property) {
    case TweenProperty::Position:
        static_cast<Transform*>(target)->SetPosition(TweenValueToVector(value));
        break;
    case TweenProperty::LocalPosition:
        static_cast<Transform*>(target)->SetLocalPosition(TweenValueToVector(value));
        break;
    case TweenProperty::LocalPositionX:
    case TweenProperty::LocalPositionY: {
        auto* transform = static_cast<Transform*>(target);
        // The current position is read afresh and one axis replaced, so an x tween and a y tween
        // can run on the same transform without undoing each other.
        Vector3 position = transform->localPosition();
        if (property == TweenProperty::LocalPositionX) {
            position.x = value[0];
        } else {
            position.y = value[1];
        }
        transform->SetLocalPosition(position);
        break;
    }
    case TweenProperty::LocalScale:
        static_cast<Transform*>(target)->SetLocalScale(TweenValueToVector(value));
        break;
    case TweenProperty::GraphicColor:
        static_cast<Graphic*>(target)->SetColor(TweenValueToColor(value));
        break;
    case TweenProperty::GraphicAlpha:
        static_cast<Graphic*>(target)->SetAlpha(value[3]);
        break;
    case TweenProperty::SpriteColor:
        static_cast<SpriteRenderer*>(target)->color = TweenValueToColor(value);
        break;
    case TweenProperty::SpriteAlpha:
        static_cast<SpriteRenderer*>(target)->color.a = value[3];
        break;
    case TweenProperty::CanvasGroupAlpha:
        static_cast<CanvasGroup*>(target)->alpha = value[3];
        break;
    case TweenProperty::Float:
    case TweenProperty::Path:
    case TweenProperty::LocalPath:
        break;
    }
}

bool IsPathProperty(TweenProperty property) {
    return property == TweenProperty::Path || property == TweenProperty::LocalPath;
}

} // namespace

TweenSystem::TweenSystem(Engine& engine) : _engine(engine) {
    // The library's own defaults; the game raises them at boot.
    SetCapacity(200, 50);
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Current() {
    return Engine::Current().GetSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    // Null when no engine is current, where Current() would already be asking for one.
    return Engine::HasCurrent() ? Engine::Current().FindSystem<TweenSystem>() : nullptr;
}

unsigned TweenSystem::Phases() const {
    // The tween phase is the one phase requested, which is why RunPhase ignores its argument.
    return static_cast<unsigned>(FramePhase::Tweens);
}

void TweenSystem::RunPhase(FramePhase /*phase*/) {
    const Engine::TimeState& time = _engine.time();
    // Tweens made by callbacks during this walk are appended past `count`: they begin next frame.
    const std::size_t count = _running.size();
    // Walks by index because callbacks may append to the list and move its storage. Entries are
    // not erased during the walk either: a tween killed by an earlier one simply no longer
    // resolves when its turn comes.
    for (std::size_t i = 0; i < count; ++i) {
        const TweenId id = _running[i];
        if (id.kind == TweenKind::Tween) {
            AdvanceTween(id, time.deltaTime, time.unscaledDeltaTime);
        } else {
            AdvanceSequence(id, time.deltaTime, time.unscaledDeltaTime);
        }
    }
    CompactRunning();
}

void TweenSystem::SetCapacity(int tweens, int sequences) {
    _tweens.Reserve(static_cast<std::size_t>(std::max(0, tweens)));
    _sequences.Reserve(static_cast<std::size_t>(std::max(0, sequences)));
    // The list holds ids of both kinds, so it gets room for both pools together.
    _running.reserve(_tweens.Capacity() + _sequences.Capacity());
}

// ---------------------------------------------------------------------------------------------------
// Records

TweenSystem::TweenRecord* TweenSystem::ResolveTween(TweenId id) {
    // The kind is checked first because the two pools number their slots independently: a sequence
    // id could otherwise match an unrelated tween with the same index and generation.
    return id.kind == TweenKind::Tween ? _tweens.Resolve(id.index, id.generation) : nullptr;
}
const TweenSystem::TweenRecord* TweenSystem::ResolveTween(TweenId id) const {
    return id.kind == TweenKind::Tween ? _tweens.Resolve(id.index, id.generation) : nullptr;
}
TweenSystem::SequenceRecord* TweenSystem::ResolveSequence(TweenId id) {
    return id.kind == TweenKind::Sequence ? _sequences.Resolve(id.index, id.generation) : nullptr;
}
const TweenSystem::SequenceRecord* TweenSystem::ResolveSequence(TweenId id) const {
    return id.kind == TweenKind::Sequence ? _sequences.Resolve(id.index, id.generation) : nullptr;
}

bool TweenSystem::TargetLost(const TweenRecord& tween) {
    // An empty target handle means the tween is bound to no object, so it cannot lose one.
    // Otherwise the target is lost as soon as its handle stops resolving.
    return !tween.target.IsEmpty() && !Object::Resolve(tween.target);
}

TweenId TweenSystem::AcquireTween(TweenProperty property, float duration) {
    bool grew = false;
    const std::uint32_t index = _tweens.Acquire(grew);
    if (grew && !_tweenGrowthLogged) {
        _tweenGrowthLogged = true;
        Log::Warning(kTweenSystemModule,
                     "more tweens at once than the capacity; the pool grows (raise SetCapacity)");
    }
    if (duration < 0.0f) {
        Log::Error(kTweenSystemModule, "a tween's duration cannot be negative; it runs for 0 s");
    }
    // Only these fields are set; the rest are at their defaults because ReleaseTween resets the
    // whole record before giving the slot back.
    TweenRecord& tween = _tweens.At(index);
    tween.property = property;
    tween.duration = std::max(0.0f, duration);
    tween.ease = _defaultEase;
    const TweenId id{index, _tweens.GenerationOf(index), TweenKind::Tween};
    _running.push_back(id);
    return id;
}

void TweenSystem::ReleaseTween(TweenId id) {
    TweenRecord* tween = ResolveTween(id);
    if (!tween) {
        return;
    }
    // The path slot goes back first, while the record still knows its index; resetting the record
    // below would lose it. Clearing the two containers keeps their storage for the next path tween
    // in that slot.
    if (tween->path != kNoPath) {
        PathRecord& path = _paths.At(tween->path);
        path.waypoints.clear();
        path.path.Clear();
        _paths.Release(tween->path);
    }
    *tween = TweenRecord{}; // drops the callbacks and what they hold
    _tweens.Release(id.index);
    _runningDirty = true;
}

void TweenSystem::ReleaseSequence(TweenId id) {
    SequenceRecord* sequence = ResolveSequence(id);
    if (!sequence) {
        return;
    }
    // The sequence owns its tweens, so they go with it. Items that have already completed, and
    // callback items with an empty id, do not resolve and are skipped inside ReleaseTween.
    for (const SequenceItem& item : sequence->items) {
        ReleaseTween(item.tween);
    }
    sequence->items.clear(); // keeps its room for the next sequence in this slot
    sequence->pending = 0;
    // The fields are reset one by one instead of assigning a fresh record, which would throw away
    // the item storage. A field added to the record needs a reset here too, or it leaks into the
    // next sequence in the slot.
    sequence->duration = sequence->lastStart = sequence->elapsed = 0.0;
    sequence->delay = 0.0f;
    sequence->paused = sequence->ignoreTimeScale = sequence->finishing = false;
    sequence->onComplete = nullptr;
    _sequences.Release(id.index);
    _runningDirty = true;
}

void TweenSystem::CompactRunning() {
    if (!_runningDirty) {
        return;
    }
    // Drops ids that no longer resolve and tweens that a sequence has taken over. An old id whose
    // slot was reused is dropped as well, since its generation differs; the new tween has its own
    // entry.
    std::erase_if(_running, [this](TweenId id) {
        if (id.kind == TweenKind::Sequence) {
            return ResolveSequence(id) == nullptr;
        }
        const TweenRecord* tween = ResolveTween(id);
        return !tween || tween->nested;
    });
    _runningDirty = false;
}

// ---------------------------------------------------------------------------------------------------
// Making

Tween TweenSystem::MakeTween(TweenProperty property, const Object* target, TweenValue to, float duration) {
    if (!target) {
        Log::Error(kTweenSystemModule, "a tween was started on a missing target");
        return {};
    }
    const TweenId id = AcquireTween(property, duration);
    TweenRecord& tween = _tweens.At(id.index);
    // Keeps a handle, not the pointer, so that destruction of the target is noticed at the next
    // render.
    tween.target = target->Handle();
    tween.to = to;
    return Tween(id);
}

Tween TweenSystem::MakeFloat(std::function<float()> getter, std::function<void(float)> setter, float from,
                             float to, float duration) {
    if (!setter) {
        Log::Error(kTweenSystemModule, "a float tween needs a setter");
        return {};
    }
    const TweenId id = AcquireTween(TweenProperty::Float, duration);
    TweenRecord& tween = _tweens.At(id.index);
    tween.getter = std::move(getter);
    tween.setter = std::move(setter);
    // Used as it stands when there is no getter. With one, Capture replaces it, and it remains the
    // fallback if the getter throws a std::exception.
    tween.from[0] = from;
    tween.to[0] = to;
    return Tween(id);
}

Tween TweenSystem::MakePath(TweenProperty property, const Transform* target,
                            std::span<const Vector3> waypoints, float duration, PathType type,
                            int resolution) {
    if (waypoints.empty()) {
        Log::Error(kTweenSystemModule, "a path tween needs at least one waypoint");
        return {};
    }
    if (resolution < 1) {
        Log::Error(kTweenSystemModule, "a path's resolution is at least 1 point per segment");
        resolution = 1;
    }
    Tween made = MakeTween(property, target, {}, duration);
    // MakeTween returns an empty tween for a null target; leaving here means that no path slot is
    // taken for it.
    TweenRecord* tween = ResolveTween(made.id());
    if (!tween) {
        return made;
    }
    bool grew = false;
    tween->path = _paths.Acquire(grew);
    PathRecord& path = _paths.At(tween->path);
    for (const Vector3& point : waypoints) {
        // The waypoints are stored because the path cannot be built yet: it starts at the
        // transform's position at the moment the tween begins, which Capture reads after the
        // delay.
        path.waypoints.push_back(point.xy());
    }
    path.type = type;
    path.resolution = resolution;
    return made;
}

Sequence TweenSystem::MakeSequence() {
    bool grew = false;
    const std::uint32_t index = _sequences.Acquire(grew);
    if (grew && !_sequenceGrowthLogged) {
        _sequenceGrowthLogged = true;
        Log::Warning(kTweenSystemModule,
                     "more sequences at once than the capacity; the pool grows (raise SetCapacity)");
    }
    const TweenId id{index, _sequences.GenerationOf(index), TweenKind::Sequence};
    // The sequence is on the list from now on, even while empty. If it is advanced with no items
    // and no interval it completes on that frame, so it should be filled before the next tween
    // phase, or paused.
    _running.push_back(id);
    return Sequence(id);
}

// ---------------------------------------------------------------------------------------------------
// Control

bool TweenSystem::IsActive(TweenId id) const {
    if (id.kind == TweenKind::Sequence) {
        return ResolveSequence(id) != nullptr;
    }
    const TweenRecord* tween = ResolveTween(id);
    // A tween whose target is gone reads as inactive at once, even though its record is released
    // only at a later render or kill.
    return tween && !TargetLost(*tween);
}

bool TweenSystem::IsPlaying(TweenId id) const {
    if (!IsActive(id)) {
        return false;
    }
    return id.kind == TweenKind::Sequence ? !ResolveSequence(id)->paused : !ResolveTween(id)->paused;
}

void TweenSystem::Kill(TweenId id, bool complete) {
    if (SequenceRecord* sequence = ResolveSequence(id)) {
        // Set while a kill with `complete` is playing the remaining items. A callback among them
        // that kills the same sequence again lands here, which prevents endless recursion.
        if (sequence->finishing) {
            return;
        }
        if (complete) {
            sequence->finishing = true;
            RenderSequence(id, kForever);
        }
        // Does nothing when RenderSequence has already completed and released it, because the id
        // no longer resolves.
        ReleaseSequence(id);
        return;
    }
    TweenRecord* tween = ResolveTween(id);
    // A finishing tween is still applying its last value; a kill from inside its setter is
    // ignored, and FinishTween releases the record itself.
    if (!tween || tween->finishing) {
        return;
    }
    if (tween->nested) {
        Log::Error(kTweenSystemModule, "a tween inside a sequence is killed with its sequence");
        return;
    }
    // With the target gone there is nothing left to write the end value to, so the tween is
    // dropped without its callback.
    if (complete && !TargetLost(*tween)) {
        FinishTween(id);
    } else {
        ReleaseTween(id);
    }
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target) {
        return 0;
    }
    const ObjectHandle handle = target->Handle();
    int killed = 0;
    // The count is fixed before the first kill, so tweens that completion callbacks start on the
    // same target are left alive. Sequence ids do not resolve as tweens and are passed over.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TweenId id = _running[i];
        const TweenRecord* tween = ResolveTween(id);
        if (tween && !tween->nested && tween->target == handle) {
            Kill(id, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TweenId id = _running[i];
        const TweenRecord* tween = ResolveTween(id);
        // Nested tweens are skipped because they end with their sequence, and Kill would refuse
        // them with an error. They are not counted in the result.
        if ((tween && !tween->nested) || ResolveSequence(id)) {
            Kill(id, complete);
            ++killed;
        }
    }
    return killed;
}

// Calls `fn` with whichever record the id names, and does nothing for an ended one. The callers
// pass generic lambdas, so a field set this way must have the same name in both record types.
template <typename Fn> void TweenSystem::WithRecord(TweenId id, Fn&& fn) {
    if (SequenceRecord* sequence = ResolveSequence(id)) {
        fn(*sequence);
    } else if (TweenRecord* tween = ResolveTween(id)) {
        fn(*tween);
    }
}

void TweenSystem::SetPaused(TweenId id, bool paused) {
    WithRecord(id, [paused](auto& record) { record.paused = paused; });
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
    WithRecord(id, [seconds = std::max(0.0f, seconds)](auto& record) { record.delay = seconds; });
}

void TweenSystem::SetIgnoreTimeScale(TweenId id, bool ignoreTimeScale) {
    WithRecord(id, [ignoreTimeScale](auto& record) { record.ignoreTimeScale = ignoreTimeScale; });
}

void TweenSystem::SetOnComplete(TweenId id, TweenCallback callback) {
    WithRecord(id, [&callback](auto& record) { record.onComplete = std::move(callback); });
}

void TweenSystem::SetEase(TweenId tween, Ease ease) {
    if (TweenRecord* record = ResolveTween(tween)) {
        record->ease = ease;
    }
}

void TweenSystem::SetLoops(TweenId tween, int loops, LoopType type) {
    TweenRecord* record = ResolveTween(tween);
    if (!record) {
        return;
    }
    if (loops < 0 && record->nested) {
        Log::Error(kTweenSystemModule, "a tween inside a sequence cannot loop forever");
        return;
    }
    // Endless looping is stored as -1 and 0 becomes 1, so a stored count is either -1 or at least
    // 1 and the total length can be a plain product.
    record->loops = loops < 0 ? -1 : std::max(1, loops);
    record->loopType = type;
}

void TweenSystem::SetTarget(TweenId tween, const Object* target) {
    if (TweenRecord* record = ResolveTween(tween)) {
        // A null target clears the binding: a float tween then runs until it completes or is
        // killed, and KillTarget no longer finds it.
        record->target = target ? target->Handle() : ObjectHandle{};
    }
}

// ---------------------------------------------------------------------------------------------------
// Sequences

double TweenSystem::PlaceTime(const SequenceRecord& sequence, SequencePlace place, float atSeconds) {
    switch (place) {
    case SequencePlace::End:
        return sequence.duration;
    case SequencePlace::WithLast:
        // The start of the latest addition, whether tween, callback or interval. After an interval
        // appended at 2 s this gives 2, so the new item plays alongside the interval and not after
        // it.
        return sequence.lastStart;
    case SequencePlace::At:
        break;
    }
    return std::max(0.0, static_cast<double>(atSeconds));
}

void TweenSystem::AddItem(SequenceRecord& sequence, double time, double length, TweenId tween,
                          TweenCallback callback) {
    // Keeps the items sorted by time and puts a new one behind those with the same time, so equal
    // times play in the order they were added. With items at 0, 0.5 and 0.5, another at 0.5
    // becomes the fourth.
    const auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), time,
                                     [](double t, const SequenceItem& item) { return t < item.time; });
    sequence.items.insert(at, SequenceItem{time, tween, std::move(callback), false});
    ++sequence.pending;
    sequence.lastStart = time;
    // An item placed early may end before the others do, so the length grows only when the new end
    // lies beyond it: an item at 1 s lasting 0.5 s leaves a 3 s sequence at 3 s.
    sequence.duration = std::max(sequence.duration, time + length);
}

void TweenSystem::SequenceAdd(TweenId sequenceId, SequencePlace place, float atSeconds, TweenId tweenId) {
    SequenceRecord* sequence = ResolveSequence(sequenceId);
    if (!sequence) {
        return;
    }
    // Elapsed time includes the sequence's own delay, so items are refused once it has been
    // advanced by any time, even if nothing has played yet. This also keeps item indices stable
    // while RenderSequence walks them.
    if (sequence->elapsed > 0.0) {
        Log::Error(kTweenSystemModule, "a sequence that has begun takes no more items");
        return;
    }
    TweenRecord* tween = ResolveTween(tweenId);
    if (!tween) {
        Log::Error(kTweenSystemModule, "an ended or empty tween cannot join a sequence");
        return;
    }
    if (tween->nested || tween->started || tween->elapsed > 0.0) {
        Log::Error(kTweenSystemModule,
                   "a tween that has begun or is in a sequence already cannot join a sequence");
        return;
    }
    // An endless tween would have no finite length to place later items after, and the sequence
    // could not complete. SetLoops refuses the same combination from the other side.
    if (tween->loops < 0) {
        Log::Error(kTweenSystemModule, "a tween that loops forever cannot join a sequence");
        return;
    }
    // From here the sequence alone plays the tween. Its id stays on the running list until the
    // next compaction, and AdvanceTween skips it meanwhile so that it is not advanced twice.
    tween->nested = true;
    _runningDirty = true;
    // A delay of 0.1 s and two loops of 0.5 s take up 1.1 s. The length is fixed at this point; if
    // the tween is given a longer delay or more loops afterwards, the pending count still makes
    // the sequence wait for it.
    const double length = static_cast<double>(tween->delay) +
                          static_cast<double>(tween->duration) * static_cast<double>(tween->loops);
    AddItem(*sequence, PlaceTime(*sequence, place, atSeconds), length, tweenId, {});
}

void TweenSystem::SequenceAddCallback(TweenId sequenceId, SequencePlace place, float atSeconds,
                                      TweenCallback callback) {
    SequenceRecord* sequence = ResolveSequence(sequenceId);
    if (!sequence) {
        return;
    }
    if (sequence->elapsed > 0.0) {
        Log::Error(kTweenSystemModule, "a sequence that has begun takes no more items");
        return;
    }
    AddItem(*sequence, PlaceTime(*sequence, place, atSeconds), 0.0, {}, std::move(callback));
}

void TweenSystem::SequenceAppendInterval(TweenId sequenceId, float seconds) {
    SequenceRecord* sequence = ResolveSequence(sequenceId);
    if (!sequence) {
        return;
    }
    if (sequence->elapsed > 0.0) {
        Log::Error(kTweenSystemModule, "a sequence that has begun takes no more items");
        return;
    }
    // An interval adds no item, just length. It counts as the latest addition, so an item joined
    // to it starts where the interval starts.
    sequence->lastStart = sequence->duration;
    sequence->duration += std::max(0.0f, seconds);
}

// ---------------------------------------------------------------------------------------------------
// Playing

void TweenSystem::AdvanceTween(TweenId id, float deltaTime, float unscaledDeltaTime) {
    TweenRecord* tween = ResolveTween(id);
    if (!tween || tween->nested) {
        return;
    }
    if (tween->paused) {
        // A paused tween is not rendered, and rendering is where a lost target is normally
        // noticed, so the check is made here to let the record go.
        if (TargetLost(*tween)) {
            ReleaseTween(id);
        }
        return;
    }
    tween->elapsed += tween->ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    RenderTween(id, tween->elapsed);
}

void TweenSystem::AdvanceSequence(TweenId id, float deltaTime, float unscaledDeltaTime) {
    SequenceRecord* sequence = ResolveSequence(id);
    if (!sequence || sequence->paused) {
        return;
    }
    sequence->elapsed += sequence->ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    RenderSequence(id, sequence->elapsed);
}

// Shows the tween at an absolute time counted from its own start, delay included. Running means
// there is more to play, Completed that it reached its end, and Ended that its record is gone
// without completing here.
TweenSystem::Status TweenSystem::RenderTween(TweenId id, double time) {
    TweenRecord* tween = ResolveTween(id);
    if (!tween) {
        return Status::Ended;
    }
    Object* target = Object::Resolve(tween->target);
    if (!target && !tween->target.IsEmpty()) {
        ReleaseTween(id);
        return Status::Ended;
    }
    const double t = time - tween->delay;
    if (t + kTweenTimeSlack < 0.0) {
        return Status::Running;
    }
    if (!tween->started) {
        // Capturing waits until the delay is over, so the start value reflects what happened to
        // the target meanwhile. It fails when a getter has ended the tween. The record is then
        // looked up again, because the getter may have changed the pool.
        if (!Capture(id)) {
            return Status::Ended;
        }
        tween = ResolveTween(id);
    }
    const double duration = tween->duration;
    const double total = tween->loops < 0 ? kForever : duration * tween->loops;
    // A zero duration finishes on the first render after the delay, which also keeps it out of the
    // division below. The slack lets a tween end on the frame whose summed time falls a hair
    // short, not one frame later.
    if (duration <= 0.0 || t + kTweenTimeSlack >= total) {
        return FinishTween(id);
    }
    const double cycles = t / duration;
    auto progress = static_cast<float>(cycles);
    if (tween->loops != 1) {
        // The whole part counts finished loops and the rest is the progress within the current
        // one. With a 0.5 s duration and t = 0.7, cycles is 1.4: loop 1 at 0.4, which yoyo turns
        // round to 0.6 because the loop is odd.
        const auto loop = static_cast<std::int64_t>(cycles);
        progress = static_cast<float>(cycles - static_cast<double>(loop));
        if (tween->loopType == LoopType::Yoyo && loop % 2 != 0) {
            progress = 1.0f - progress;
        }
    }
    return Apply(id, target, EaseFunction(tween->ease, progress)) ? Status::Running : Status::Ended;
}

TweenSystem::Status TweenSystem::FinishTween(TweenId id) {
    TweenRecord* tween = ResolveTween(id);
    tween->finishing = true;
    // A tween killed with `complete` during its delay has no start value yet. An even yoyo needs
    // one to return to, and a path has to be built before it can give its last point.
    if (!tween->started && !Capture(id)) {
        return Status::Ended;
    }
    tween = ResolveTween(id);
    // An even number of yoyo loops ends where it started.
    const bool backAtStart = tween->loopType == LoopType::Yoyo && tween->loops > 0 && tween->loops % 2 == 0;
    // The end is written without the ease function, so the last value is exactly the start or the
    // end whatever the ease. Two yoyo loops finish at the start, three at the end; an endless yoyo
    // completed by a kill goes to its end value.
    if (!Apply(id, Object::Resolve(tween->target), backAtStart ? 0.0f : 1.0f)) {
        return Status::Ended;
    }
    // The callback is taken out and the record released before it runs. Inside it the handle
    // already reads as inactive, killing the tween again does nothing, and a new tween may reuse
    // the slot.
    TweenCallback callback = std::move(ResolveTween(id)->onComplete);
    ReleaseTween(id);
    if (callback) {
        Guarded(callback);
    }
    return Status::Completed;
}

TweenSystem::Status TweenSystem::RenderSequence(TweenId id, double time) {
    SequenceRecord* sequence = ResolveSequence(id);
    if (!sequence) {
        return Status::Ended;
    }
    const double local = time - sequence->delay;
    if (local + kTweenTimeSlack < 0.0) {
        return Status::Running;
    }
    // Items run in time order. Any item may run user code that kills this sequence (or makes another in
    // its slot), so the record is looked up again after each one.
    for (std::size_t i = 0;; ++i) {
        sequence = ResolveSequence(id);
        if (!sequence) {
            return Status::Ended;
        }
        // The items are sorted by time, so the first one still ahead ends the walk. An infinite
        // time, as passed by a completing kill, reaches all of them.
        if (i >= sequence->items.size() || local + kTweenTimeSlack < sequence->items[i].time) {
            break;
        }
        SequenceItem& item = sequence->items[i];
        if (item.done) {
            continue;
        }
        if (item.tween.IsEmpty()) {
            // Marked done before the call, so that if the callback completes this sequence through
            // Kill, the inner walk passes over this item and does not run it twice.
            item.done = true;
            --sequence->pending;
            TweenCallback callback = std::move(item.callback);
            if (callback) {
                Guarded(callback);
            }
            continue;
        }
        // The tween gets a position, not a step. With a sequence delay of 0.2 s and 1.0 s elapsed,
        // an item placed at 0.5 s is rendered at 0.3 s; its own elapsed field is not used.
        const Status status = RenderTween(item.tween, local - item.time);
        sequence = ResolveSequence(id);
        if (!sequence) {
            return Status::Ended;
        }
        if (status == Status::Ended) {
            // A tween of the sequence lost its target: the whole sequence ends quietly with it.
            ReleaseSequence(id);
            return Status::Ended;
        }
        if (status == Status::Completed) {
            sequence->items[i].done = true;
            --sequence->pending;
        }
    }
    // Both conditions matter. The pending count holds the sequence open for a tween that outlasts
    // its planned length, and the duration holds it open for an interval at the end, which has no
    // item.
    if (sequence->pending > 0 || local + kTweenTimeSlack < sequence->duration) {
        return Status::Running;
    }
    TweenCallback callback = std::move(sequence->onComplete);
    ReleaseSequence(id);
    if (callback) {
        Guarded(callback);
    }
    return Status::Completed;
}

bool TweenSystem::Capture(TweenId id) {
    TweenRecord* tween = ResolveTween(id);
    // Set before the getter runs: if the getter kills this tween with `complete`, FinishTween sees
    // it as started and does not capture a second time.
    tween->started = true;
    if (tween->property == TweenProperty::Float) {
        if (!tween->getter) {
            return true;
        }
        // Moved out while it runs, so that user code ending this tween cannot destroy it mid-call.
        std::function<float()> getter = std::move(tween->getter);
        float value = tween->from[0];
        Guarded([&] { value = getter(); });
        tween = ResolveTween(id);
        if (!tween) {
            return false;
        }
        tween->getter = std::move(getter);
        tween->from[0] = value;
        return true;
    }
    const Object* target = Object::Resolve(tween->target);
    // The full value is stored even for single-axis properties. The target was resolved by the
    // caller in the same step, with no user code run in between.
    if (!IsPathProperty(tween->property)) {
        tween->from = ReadValue(tween->property, target);
        return true;
    }
    const auto* transform = static_cast<const Transform*>(target);
    const Vector3 start =
        tween->property == TweenProperty::Path ? transform->position() : transform->localPosition();
    tween->from = ToTweenValue(start); // z stays where it is
    PathRecord& path = _paths.At(tween->path);
    // Built on first play from the transform's position at that time. Looping reuses this path and
    // does not measure it again.
    path.path.Build(start.xy(), path.waypoints, path.type, path.resolution);
    return true;
}

bool TweenSystem::Apply(TweenId id, Object* target, float eased) {
    TweenRecord* tween = ResolveTween(id);
    if (tween->property == TweenProperty::Float) {
        if (!tween->setter) {
            return true; // already running further up the stack
        }
        const float value = Lerp(tween->from, tween->to, eased)[0];
        // The setter leaves the record while it runs, for the same reason as the getter in
        // Capture: releasing the tween from inside it must not destroy the function being
        // executed. It is put back afterwards if the tween still exists; otherwise false tells the
        // caller to stop touching it.
        std::function<void(float)> setter = std::move(tween->setter);
        Guarded([&] { setter(value); });
        tween = ResolveTween(id);
        if (!tween) {
            return false;
        }
        tween->setter = std::move(setter);
        return true;
    }
    if (!IsPathProperty(tween->property)) {
        WriteValue(tween->property, target, Lerp(tween->from, tween->to, eased));
        return true;
    }
    // The eased value is a share of the path's length, so the ease shapes speed along the curve.
    // PointAt clamps it, so an ease that goes below 0 or above 1 holds at the path's end points,
    // while other properties do overshoot.
    const Vector2 point = _paths.At(tween->path).path.PointAt(eased);
    const Vector3 position{point.x, point.y, tween->from[2]};
    auto* transform = static_cast<Transform*>(target);
    if (tween->property == TweenProperty::Path) {
        transform->SetPosition(position);
    } else {
        transform->SetLocalPosition(position);
    }
    return true;
}

} // namespace eng
