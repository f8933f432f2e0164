/*
 * Forwards sends and cancels to the desktop notification service and keeps no state of its own.
 * Both send overloads end in the same call, so the colour changes nothing.
 */
#include "services/LocalPushManager.h"

#include "platform/DesktopNotifications.h"

void LocalPushManager::SendLocalPushNotification(const std::string& strTitle_, const std::string& strLabel_,
                                                 int nNotiID_, int nSecondTime_) {
    SendLocalPushNotification(strTitle_, strLabel_, nNotiID_, nSecondTime_, DEFAULT_COLOR);
}

void LocalPushManager::SendLocalPushNotification(const std::string& strTitle_, const std::string& strLabel_,
                                                 int nNotiID_, int nSecondTime_, eng::Color /*nColor_*/) {
    platform::DesktopNotifications::Instance().Send(nNotiID_, {strTitle_, strLabel_},
                                                    static_cast<float>(nSecondTime_));
}

void LocalPushManager::CancelLocalPushNotification(int nNotiID_) {
    platform::DesktopNotifications::Instance().Cancel(nNotiID_);
}

void LocalPushManager::CancelAllLocalPushNotification() {
    // Walks the fixed id list, so a notification sent under an id outside it, such as 3, is not
    // cancelled here.
    for (const int id : idList) {
        CancelLocalPushNotification(id);
    }
}
