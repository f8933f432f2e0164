#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SlotPool.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenProperty.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace eng {

class Engine;
class Transform;

/// Runs every tween and sequence of one engine in the frame's tween phase (after routines, before
/// animators). Tween and sequence records live in pools made to the capacity (`SetCapacity`) and reused,
/// so a steady frame allocates nothing; a pool that runs out grows by a block (logged the first time).
/// Handles name records by index + generation, so a stale handle is safe and reads as not active.
///
/// Timing: a tween made before the tween phase advances in that same frame by the frame's time; one made
/// during the phase (by a completion callback) begins the next frame. Its start value is read when its
/// delay is over. Completion callbacks may start and kill tweens, sequences included, at any point.
/// A tween whose target is destroyed ends quietly: no callback, no log.
/// Game code reaches it through the shortcuts (`DOMove`…), `DOTween` and the handles.
class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The current engine's tween system, made on first use.
    [[nodiscard]] static TweenSystem& Current();
    /// The current engine's tween system, or null when there is no engine or it made none yet.
    [[nodiscard]] static TweenSystem* Find();

    /// Runs in the tween phase only.
    [[nodiscard]] unsigned Phases() const override;
    /// Advances every running tween and sequence by the frame's time.
    void RunPhase(FramePhase phase) override;

    /// Makes room for this many tweens and sequences at once (never shrinks; rounded up to whole blocks).
    void SetCapacity(int tweens, int sequences);
    /// Tween and sequence records made so far (capacity plus any growth).
    [[nodiscard]] std::size_t tweenCapacity() const { return _tweens.Capacity(); }
    [[nodiscard]] std::size_t sequenceCapacity() const { return _sequences.Capacity(); }
    /// Records in use now (tweens inside sequences count as tweens).
    [[nodiscard]] std::size_t ActiveTweenCount() const { return _tweens.UsedCount(); }
    [[nodiscard]] std::size_t ActiveSequenceCount() const { return _sequences.UsedCount(); }

    /// The ease new tweens get (out-quad unless changed).
    [[nodiscard]] Ease defaultEase() const { return _defaultEase; }
    /// Changes the ease of tweens made from now on.
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // --- Making (what the shortcuts and DOTween call). A missing target is logged and gives an empty tween.

    /// A tween of a target's property towards `to`, over seconds.
    [[nodiscard]] Tween MakeTween(TweenProperty property, const Object* target, TweenValue to,
                                  float duration);
    /// A float tween written through `setter`; it starts from `getter()` when given, else from `from`.
    [[nodiscard]] Tween MakeFloat(std::function<float()> getter, std::function<void(float)> setter,
                                  float from, float to, float duration);
    /// A path tween of a transform (`Path` or `LocalPath`) from its position then through the waypoints'
    /// x and y.
    [[nodiscard]] Tween MakePath(TweenProperty property, const Transform* target,
                                 std::span<const Vector3> waypoints, float duration, PathType type,
                                 int resolution);
    /// An empty sequence.
    [[nodiscard]] Sequence MakeSequence();

    // --- Control (what the handles call; each does what the handle method of the same name says).
    // Stale ids are ignored.

    /// See TweenHandle::IsActive.
    [[nodiscard]] bool IsActive(TweenId id) const;
    /// See TweenHandle::IsPlaying.
    [[nodiscard]] bool IsPlaying(TweenId id) const;
    /// See TweenHandle::Kill.
    void Kill(TweenId id, bool complete);
    /// Kills the running tweens (not those inside sequences) whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete);
    /// Kills every running tween and sequence; returns how many.
    int KillAll(bool complete);
    /// TweenHandle::Pause and Play.
    void SetPaused(TweenId id, bool paused);
    /// TweenHandle::SetDelay (seconds, at least 0).
    void SetDelay(TweenId id, float seconds);
    /// TweenHandle::SetUpdate.
    void SetIgnoreTimeScale(TweenId id, bool ignoreTimeScale);
    /// TweenHandle::OnComplete.
    void SetOnComplete(TweenId id, TweenCallback callback);
    /// Tween::SetEase.
    void SetEase(TweenId tween, Ease ease);
    /// Tween::SetLoops.
    void SetLoops(TweenId tween, int loops, LoopType type);
    /// Tween::SetTarget.
    void SetTarget(TweenId tween, const Object* target);

    /// Where an item goes in a sequence: at its end, with the item added last, or at a time.
    enum class SequencePlace { End, WithLast, At };
    /// Sequence::Append, Join and Insert (`atSeconds` is read for `At` only).
    void SequenceAdd(TweenId sequence, SequencePlace place, float atSeconds, TweenId tween);
    /// Sequence::AppendCallback and InsertCallback.
    void SequenceAddCallback(TweenId sequence, SequencePlace place, float atSeconds, TweenCallback callback);
    /// Sequence::AppendInterval.
    void SequenceAppendInterval(TweenId sequence, float seconds);

private:
    enum class Status { Running, Completed, Ended };

    static constexpr std::uint32_t kNoPath = ~0u;

    struct TweenRecord {
        TweenProperty property = TweenProperty::Float;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        bool started = false; // start value read
        bool paused = false;
        bool ignoreTimeScale = false;
        bool finishing = false; // jumping to its end: further kills are ignored
        bool nested = false;    // driven by a sequence
        int loops = 1;          // -1 = forever
        float duration = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0; // own clock of a running tween, delay included
        ObjectHandle target;
        TweenValue from{};
        TweenValue to{};
        std::uint32_t path = kNoPath;
        TweenCallback onComplete;
        std::function<float()> getter;
        std::function<void(float)> setter;
    };
    struct PathRecord {
        std::vector<Vector2> waypoints;
        TweenPath path;
        PathType type = PathType::CatmullRom;
        int resolution = 10;
    };
    struct SequenceItem {
        double time = 0.0;
        TweenId tween; // empty for a callback
        TweenCallback callback;
        bool done = false;
    };
    struct SequenceRecord {
        std::vector<SequenceItem> items; // by start time, ties in the order added
        std::size_t pending = 0;         // items not done
        double duration = 0.0;
        double lastStart = 0.0; // where Join puts the next tween
        double elapsed = 0.0;
        float delay = 0.0f;
        bool paused = false;
        bool ignoreTimeScale = false;
        bool finishing = false;
        TweenCallback onComplete;
    };

    /// Runs `fn` on the sequence or tween record the id names, if it is live.
    template <typename Fn> void WithRecord(TweenId id, Fn&& fn);
    [[nodiscard]] TweenRecord* ResolveTween(TweenId id);
    [[nodiscard]] const TweenRecord* ResolveTween(TweenId id) const;
    [[nodiscard]] SequenceRecord* ResolveSequence(TweenId id);
    [[nodiscard]] const SequenceRecord* ResolveSequence(TweenId id) const;
    [[nodiscard]] static bool TargetLost(const TweenRecord& tween);

    TweenId AcquireTween(TweenProperty property, float duration);
    void ReleaseTween(TweenId id);
    void ReleaseSequence(TweenId id);

    void AdvanceTween(TweenId id, float deltaTime, float unscaledDeltaTime);
    void AdvanceSequence(TweenId id, float deltaTime, float unscaledDeltaTime);
    /// Puts a tween at `time` of its own clock (delay included).
    Status RenderTween(TweenId id, double time);
    /// Jumps a tween to its end, releases it and runs its callback.
    Status FinishTween(TweenId id);
    /// Puts a sequence at `time` of its own clock; the items reached so far have run.
    Status RenderSequence(TweenId id, double time);
    // Each returns false when user code it ran ended the tween.
    bool Capture(TweenId id);
    bool Apply(TweenId id, Object* target, float eased);

    void AddItem(SequenceRecord& sequence, double time, double length, TweenId tween, TweenCallback callback);
    [[nodiscard]] static double PlaceTime(const SequenceRecord& sequence, SequencePlace place,
                                          float atSeconds);
    void CompactRunning();

    Engine& _engine;
    SlotPool<TweenRecord> _tweens;
    SlotPool<SequenceRecord> _sequences;
    SlotPool<PathRecord> _paths;
    std::vector<TweenId> _running; // tweens and sequences not inside a sequence, in start order
    bool _runningDirty = false;
    bool _tweenGrowthLogged = false;
    bool _sequenceGrowthLogged = false;
    Ease _defaultEase = Ease::OutQuad;
};

} // namespace eng
