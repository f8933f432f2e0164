/*
 * Keeps the heart count in step with one countdown in TimerManager. StartTimer has to come first,
 * since it sets the maximum and recharge time and starts the routine that loads the stored count.
 * Decrease and Increase change and store the count, then start or stop the countdown as the
 * maximum is crossed. SetLifeAndRefreshSeconds turns overdue time into hearts through Increase.
 */
#include "data/LifeManager.h"

#include "data/PlayerPrefsManager.h"
#include "data/TimerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void LifeManager::StartTimer(int nMaxLife_, float nChargeSeconds_) {
    _nMaxLife = nMaxLife_;
    _nChargeTotalSeconds = nChargeSeconds_;
    // A second StartTimer replaces a load still waiting, so two never run together.
    StopRoutine(_loadRoutine);
    _loadRoutine = StartRoutine(CoLoad());
}

eng::Routine LifeManager::CoLoad() {
    while (!TimerManager::Instance()->isReady()) {
        co_await eng::NextFrame{};
    }
    _bReady = true;
    // Without a stored count the player starts with full hearts.
    _nCurrentLife = PlayerPrefsManager::GetInt(PlayerPrefsManager::LIFE, _nMaxLife);
    TimerManager* timers = TimerManager::Instance();
    if (_nCurrentLife < _nMaxLife && !timers->IsUse(TIMER_ID)) {
        // A countdown lost with a closed application: the next heart is due at once.
        timers->Regist(TIMER_ID, timers->GetRemainSeconds(TIMER_ID));
    }
}

void LifeManager::Decrease(int nCount_) {
    const int old = _nCurrentLife;
    if (old > 0) {
        _nCurrentLife = std::max(old - nCount_, 0);
    }
    // Only crossing the maximum starts a countdown. With a maximum of 5, going from 5 to 4 starts
    // one, while 4 to 3 leaves the running one alone and keeps its progress.
    if (old >= _nMaxLife && _nCurrentLife < _nMaxLife) {
        RestartCountdown();
    }
    Store();
}

void LifeManager::Increase(int nCount_) {
    _nCurrentLife += nCount_;
    Store();
    if (_nCurrentLife >= _nMaxLife) {
        TimerManager::Instance()->Unregist(TIMER_ID);
    } else if (GetNextChargeSeconds() <= 0.0f) {
        RestartCountdown();
    }
}

float LifeManager::GetNextChargeSeconds() const {
    return TimerManager::Instance()->GetRemainSeconds(TIMER_ID);
}

// With 1 of 5 hearts, 1800 seconds per heart and -4000 remaining, count is 1 + 2 = 3 and over is
// -400. Increase brings the hearts to 4 and restarts the full countdown, which is then shortened
// to 1400.
void LifeManager::SetLifeAndRefreshSeconds() {
    if (_nCurrentLife >= _nMaxLife) {
        return;
    }
    const float remain = GetNextChargeSeconds();
    if (remain > 0.0f) {
        return;
    }
    // One heart is due at 0 and one more at every whole recharge time overdue, an exact multiple included.
    const int count = 1 + static_cast<int>(std::floor(-remain / _nChargeTotalSeconds));
    float over = 0.0f;
    int granted = count;
    if (_nCurrentLife + count < _nMaxLife) {
        over = std::fmod(remain, _nChargeTotalSeconds); // keeps the sign of remain: -T < over <= 0
    } else {
        // Regeneration stops at the maximum, so surplus hearts and overdue time are dropped.
        granted = _nMaxLife - _nCurrentLife;
    }
    Increase(granted);
    if (over < 0.0f && _nCurrentLife < _nMaxLife) {
        RefreshChargeSeconds(over);
    }
}

void LifeManager::RefreshChargeSeconds(float nOverSeconds_) {
    TimerManager::Instance()->Modify(TIMER_ID, _nChargeTotalSeconds + nOverSeconds_);
}

std::string LifeManager::GetParseMinSecString() const {
    // Overdue time shows as 00:00 until the hearts due are granted.
    const float remain = std::max(GetNextChargeSeconds(), 0.0f);
    const int minutes = static_cast<int>(std::floor(remain / 60.0f));
    // Fractions are cut off, so 1799.6 seconds gives "29:59".
    const int seconds = static_cast<int>(std::fmod(remain, 60.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void LifeManager::Store() const {
    PlayerPrefsManager::SetInt(PlayerPrefsManager::LIFE, _nCurrentLife);
}

void LifeManager::RestartCountdown() {
    TimerManager* timers = TimerManager::Instance();
    timers->Unregist(TIMER_ID);
    timers->Regist(TIMER_ID, _nChargeTotalSeconds);
}
