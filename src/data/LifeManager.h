#pragma once

#include "engine/routine/Routine.h"
#include "frame/SingletonForSceneObject.h"

#include <string>

/// The player's hearts. Starting a game costs one; below the free maximum one comes back per recharge
/// time on the real clock (one countdown of the timer manager), also while the application is closed.
/// Rewards and purchases may lift the count above the maximum, where nothing regenerates. The count is
/// stored in the preferences ("life_count") at every change. Main thread only.
class LifeManager : public SingletonForSceneObject<LifeManager> {
public:
    /// Id of the next-heart countdown in the timer manager.
    static constexpr int TIMER_ID = 1999999997;
    /// The recharge time of one heart that the boot sets: 30 minutes.
    static constexpr float CHARGE_SECONDS = 1800.0f;

    /// Sets the free maximum and the recharge seconds of one heart, then loads the count once the timer
    /// manager has restored its countdowns.
    void StartTimer(int nMaxLife_, float nChargeSeconds_);

    [[nodiscard]] int currentLife() const { return _nCurrentLife; }
    [[nodiscard]] int maxLife() const { return _nMaxLife; }
    [[nodiscard]] float chargeTotalSeconds() const { return _nChargeTotalSeconds; }
    /// True once the count has been loaded.
    [[nodiscard]] bool isReady() const { return _bReady; }
    /// At or above the free maximum.
    [[nodiscard]] bool IsFreeChargeMax() const { return _nCurrentLife >= _nMaxLife; }

    /// Spends hearts (never below 0; nothing at 0). Dropping below the maximum starts a full recharge.
    void Decrease(int nCount_);
    /// Adds hearts, without an upper bound.
    void Increase(int nCount_);
    /// Seconds left to the next heart (0 when no countdown runs; below 0 when overdue).
    [[nodiscard]] float GetNextChargeSeconds() const;
    /// Grants the hearts that have come due; time overdue counts toward the next one.
    void SetLifeAndRefreshSeconds();
    /// Sets the countdown to the recharge time plus `nOverSeconds_`.
    void RefreshChargeSeconds(float nOverSeconds_);
    /// The seconds left as "MM:SS" (at least two digits each).
    [[nodiscard]] std::string GetParseMinSecString() const;

private:
    eng::Routine CoLoad();
    void Store() const;
    void RestartCountdown();

    float _nChargeTotalSeconds = 0.0f;
    int _nMaxLife = 0;
    int _nCurrentLife = 0;
    bool _bReady = false;
    eng::RoutineHandle _loadRoutine;
};
