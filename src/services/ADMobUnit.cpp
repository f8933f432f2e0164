/*
 * Refuses an ad unit whose id is still empty, logging an error.
 */
#include "services/ADMobUnit.h"

#include "frame/Debug.h"

bool ADMobUnit::CheckUnitID() const {
    if (_strAdUnitId.empty()) {
        Debug::LogError("광고 AdUnitId가 설정되지 않았습니다. SetAdUnitID()를 통해 설정해주세요.");
        return false;
    }
    return true;
}
