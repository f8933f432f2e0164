/*
 * Counts seconds down in one shared list, which a single tick routine works through while the
 * application has focus. Losing focus writes the time and the list, then stops the ticking;
 * regaining it reads both back, restarts the ticking and subtracts the wall time that passed. Both
 * directions need the local data manager to be ready: the restore waits for it, while the store
 * gives up.
 */
#include "data/TimerManager.h"

#include "data/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "frame/Debug.h"
#include "frame/YieldInstructionCache.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

namespace {
using TimePoint = eng::WallClock::TimePoint;
using StoredList = SerializableList<TimerItem>;

TimePoint NowUtc() {
    return eng::Engine::Current().wallClock().NowUtc();
}
} // namespace

void TimerManager::NexoAwake() {
    // Real time goes on while the scenes restart: the running countdowns must not go with them.
    eng::DontDestroyOnLoad(gameObject());
    // A start takes the same restore path as a return of focus.
    StartRoutine(CoRestoreSafely());
}

void TimerManager::Regist(int nID_, float nRemainSeconds_) {
    if (nID_ < 0) {
        Debug::LogError("a timer id cannot be negative");
        return;
    }
    if (IsUse(nID_)) {
        Debug::LogError(std::to_string(nID_) + " is a timer id in use already; choose another");
        return;
    }
    // Has to come before the push: the routine ticks as soon as it starts, so with an interval of
    // 1 a new 10-second countdown already in the list would begin at 9.
    if (_listTimerItemUse.empty()) {
        StartSafety(); // its first tick finds nothing to take from
    }
    _listTimerItemUse.push_back(TimerItem{nID_, nRemainSeconds_});
}

void TimerManager::Unregist(int nID_) {
    ReleaseAtPool(nID_);
}

void TimerManager::ReleaseAtPool(int nID_) {
    const auto found = std::find_if(_listTimerItemUse.begin(), _listTimerItemUse.end(),
                                    [nID_](const TimerItem& item) { return item.id == nID_; });
    if (found == _listTimerItemUse.end()) {
        return;
    }
    _listTimerItemUse.erase(found);
    // The last countdown takes the tick routine with it; `Regist` starts it again for the next
    // one.
    if (_listTimerItemUse.empty()) {
        StopTimer();
    }
}

void TimerManager::Modify(int nID_, float nRemainSeconds_) {
    if (TimerItem* item = Find(nID_)) {
        item->remainSeconds = nRemainSeconds_;
    }
}

float TimerManager::GetRemainSeconds(int nID_) const {
    const TimerItem* item = Find(nID_);
    return item ? item->remainSeconds : 0.0f;
}

const TimerItem* TimerManager::Find(int nID_) const {
    const auto found = std::find_if(_listTimerItemUse.begin(), _listTimerItemUse.end(),
                                    [nID_](const TimerItem& item) { return item.id == nID_; });
    return found == _listTimerItemUse.end() ? nullptr : &*found;
}

TimerItem* TimerManager::Find(int nID_) {
    // Reuses the const search; casting const away is allowed because the manager is not const in
    // this overload.
    return const_cast<TimerItem*>(static_cast<const TimerManager*>(this)->Find(nID_));
}

bool TimerManager::StartTimer() {
    if (_listTimerItemUse.empty()) {
        return false;
    }
    StartSafety();
    return true;
}

void TimerManager::StopTimer() {
    StopRoutine(_tickRoutine);
}

void TimerManager::StartSafety() {
    // Stopping first keeps a single tick routine; two of them would take each interval off twice.
    StopTimer();
    _tickRoutine = StartRoutine(CoTick());
}

void TimerManager::TickRunning(float nSeconds_) {
    for (TimerItem& item : _listTimerItemUse) {
        // A countdown is left alone once it is at or below 0: 0.5 less a tick of 1 gives -0.5 and
        // stays there until time away is subtracted.
        if (item.remainSeconds > 0.0f) {
            item.Decrease(nSeconds_);
        }
    }
}

void TimerManager::SubtractTimeAway(float nSeconds_) {
    // Every countdown, overdue ones too: a client counts what came due from how far below 0 it is.
    for (TimerItem& item : _listTimerItemUse) {
        item.Decrease(nSeconds_);
    }
}

void TimerManager::OnApplicationExecute(bool bFocus_) {
    // Focus and pause events both lead here, so the same state can be reported twice; only a
    // change is acted on.
    if (bFocus_ == _bFocus) {
        return;
    }
    _bFocus = bFocus_;
    if (_bFocus) {
        StartRoutine(CoRestoreSafely());
    } else {
        OnFocusOut();
    }
}

void TimerManager::OnFocusOut() {
    LocalDataManager* local = LocalDataManager::Instance();
    // Leaving early also leaves the tick routine running, which is why `CoTick` checks the focus
    // before it subtracts.
    if (!local->isReady()) {
        return;
    }
    local->Write(NowUtc());
    _listTimerItemSaved.assign(_listTimerItemUse.begin(), _listTimerItemUse.end());
    local->Write(_listTimerItemSaved);
    StopTimer();
}

eng::Routine TimerManager::CoTick() {
    for (;;) {
        if (_bFocus) {
            TickRunning(_nInterval);
        }
        co_await YieldInstructionCache::WaitForSeconds(_nInterval);
    }
}

eng::Routine TimerManager::CoRestore() {
    co_await WaitForLocalDataManager();
    LocalDataManager* local = LocalDataManager::Instance();
    TimePoint storedAt;
    const RecordFile::E_Open read = local->Open(storedAt);
    if (read == RecordFile::E_Open::OPENED) {
        const float elapsed = std::chrono::duration<float>(NowUtc() - storedAt).count();
        // The time away is skipped when no list was stored or the restored one is empty. Otherwise
        // a countdown stored at 10 with 25 seconds away ends near -15, which tells its client how
        // long it has been overdue.
        if (RestoreStoredList() && StartTimer()) {
            SubtractTimeAway(elapsed);
        }
    } else if (read == RecordFile::E_Open::BROKEN) {
        // Without the time away nothing can be restored; the next loss of focus stores a fresh one.
        local->Delete<TimePoint>();
    }
    // Also reached when the stored time is missing or damaged, so a first start becomes ready too;
    // an exception on the way skips it.
    _bReady = true;
}

eng::Routine TimerManager::CoRestoreSafely() {
    // Cleared first, so that the message of an earlier attempt does not outlive a later success.
    _strRestoreFailure.clear();
    try {
        co_await CoRestore();
    } catch (const std::exception& e) {
        _strRestoreFailure = std::string("the stored countdowns cannot be restored: ") + e.what();
        Debug::LogError(_strRestoreFailure);
    }
}

bool TimerManager::RestoreStoredList() {
    LocalDataManager* local = LocalDataManager::Instance();
    StoredList stored;
    const RecordFile::E_Open read = local->Open(stored);
    if (read == RecordFile::E_Open::NOT_FOUND) {
        return false;
    }
    // Removed once opened, so that another restore without a new store in between does not bring
    // back old countdowns.
    local->Delete<StoredList>();
    if (read != RecordFile::E_Open::OPENED) {
        // The countdowns in memory are what was stored at the loss of focus (none after a start).
        Debug::LogWarning("the stored countdowns cannot be read; the running ones go on");
        // True all the same, so that the caller still takes the time away off the countdowns in
        // memory.
        return true;
    }
    _listTimerItemUse.clear();
    for (const TimerItem& item : stored) {
        // Stored items obey the rules of `Regist`: negative ids are dropped and the first of
        // several equal ids wins. Ids 3, -1, 3 leave one countdown, the first 3.
        if (item.id >= 0 && !IsUse(item.id)) {
            _listTimerItemUse.push_back(item);
        }
    }
    return true;
}

eng::Routine TimerManager::WaitForLocalDataManager() {
    // Polls once per frame without a time limit, so the restore stays suspended for as long as the
    // local data is not ready.
    while (!LocalDataManager::Instance()->isReady()) {
        co_await eng::NextFrame{};
    }
}
