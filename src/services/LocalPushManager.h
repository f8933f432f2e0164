#pragma once

#include "engine/core/Color.h"
#include "frame/Singleton.h"

#include <array>
#include <string>

/// Local notifications, ready for callers (none schedules one yet): each id shows at most one
/// notification, sent by the desktop's notification service after its delay while the game runs.
class LocalPushManager : public Singleton<LocalPushManager> {
public:
    static constexpr int SAMPLE1 = 1;
    static constexpr int SAMPLE2 = 2;
    /// The ids the game may use.
    static constexpr std::array<int, 2> idList{SAMPLE1, SAMPLE2};
    static constexpr eng::Color DEFAULT_COLOR{1.0f, 0.3f, 0.15f, 1.0f};

    void SendLocalPushNotification(const std::string& strTitle_, const std::string& strLabel_, int nNotiID_,
                                   int nSecondTime_);
    /// The colour is a phone's accent; the desktop's service has none to give.
    void SendLocalPushNotification(const std::string& strTitle_, const std::string& strLabel_, int nNotiID_,
                                   int nSecondTime_, eng::Color nColor_);
    void CancelLocalPushNotification(int nNotiID_);
    /// Cancels every id of `idList`, scheduled or not.
    void CancelAllLocalPushNotification();
    /// The desktop shows no badge on the game's icon: nothing to clear.
    void ClearIconBadgeNumber() {}
};
