/*
 * Creates one wait object per distinct duration on first request and returns that same object
 * afterwards.
 */
#include "frame/YieldInstructionCache.h"

std::unordered_map<float, eng::WaitForSeconds>& YieldInstructionCache::TimeInterval() {
    static std::unordered_map<float, eng::WaitForSeconds> timeInterval;
    return timeInterval;
}

const eng::WaitForSeconds& YieldInstructionCache::WaitForSeconds(float seconds) {
    auto& intervals = TimeInterval();
    auto it = intervals.find(seconds);
    if (it == intervals.end()) {
        it = intervals.emplace(seconds, eng::WaitForSeconds{seconds}).first;
    }
    // References stay valid as the map grows, because `unordered_map` does not move its elements.
    return it->second;
}
