#pragma once

#include "data/SerializableList.h"
#include "data/TimerItem.h"
#include "engine/routine/Routine.h"
#include "frame/SingletonForSceneObject.h"

#include <string>
#include <vector>

/// Countdowns that follow the UTC wall clock, also while the application is away or closed. With
/// focus, a tick routine takes one interval off every running countdown per interval; when focus is
/// lost the countdowns and the time are stored in the user's local data ("SerializableList`1",
/// "DateTime"); when focus returns, and at the next start, the stored countdowns come back less the
/// time away. Clients name countdowns by ids of their own (>= 0). Kept across scene loads. Main thread
/// only.
class TimerManager : public SingletonForSceneObject<TimerManager> {
public:
    /// Seconds between ticks; takes effect at the tick routine's next wait.
    void SetInterval(float nInterval_) { _nInterval = nInterval_; }
    [[nodiscard]] float interval() const { return _nInterval; }

    /// Starts a countdown; a negative or running id is refused (logged).
    void Regist(int nID_, float nRemainSeconds_);
    /// Ends a countdown; nothing for an id that does not run.
    void Unregist(int nID_);
    [[nodiscard]] bool IsUse(int nID_) const { return Find(nID_) != nullptr; }
    /// Sets the seconds left of a running countdown; ignored for an id that does not run.
    void Modify(int nID_, float nRemainSeconds_);
    /// Seconds left, or 0 for an id that does not run.
    [[nodiscard]] float GetRemainSeconds(int nID_) const;

    /// Restarts the tick routine if any countdown runs (its first tick is at once); false when none runs.
    bool StartTimer();
    /// Stops the tick routine.
    void StopTimer();

    /// True once the stored countdowns have been restored after the start.
    [[nodiscard]] bool isReady() const { return _bReady; }
    /// Why the last restore ended in a fault instead of readiness; empty when it did not.
    [[nodiscard]] const std::string& restoreFailure() const { return _strRestoreFailure; }

    void NexoAwake() override;

protected:
    void OnApplicationFocus(bool hasFocus) override { OnApplicationExecute(hasFocus); }
    void OnApplicationPause(bool paused) override { OnApplicationExecute(!paused); }

private:
    [[nodiscard]] const TimerItem* Find(int nID_) const;
    [[nodiscard]] TimerItem* Find(int nID_);
    void ReleaseAtPool(int nID_);
    void StartSafety();
    void OnApplicationExecute(bool bFocus_);
    void OnFocusOut();
    /// Replaces the countdowns by the stored ones; false when none were stored.
    bool RestoreStoredList();
    /// One tick: takes the seconds off the countdowns still above 0.
    void TickRunning(float nSeconds_);
    /// The time away: takes the seconds off every countdown.
    void SubtractTimeAway(float nSeconds_);

    eng::Routine CoTick();
    eng::Routine CoRestore();
    /// CoRestore, its fault kept in `_strRestoreFailure` (the boot waits for readiness or for that).
    eng::Routine CoRestoreSafely();
    eng::Routine WaitForLocalDataManager();

    // Running countdowns in the order they were started; erasing keeps the capacity for the next ones.
    std::vector<TimerItem> _listTimerItemUse;
    SerializableList<TimerItem> _listTimerItemSaved;
    float _nInterval = 1.0f;
    bool _bFocus = true;
    bool _bReady = false;
    eng::RoutineHandle _tickRoutine;
    std::string _strRestoreFailure;
};
