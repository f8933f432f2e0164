/*
 * Runs the registered resets in order, logging each name before its callback.
 */
#include "frame/ResetRegistry.h"

#include "frame/Debug.h"

void ResetRegistry::ResetAll() {
    _listReset.ForEach([](const std::string& strName_, const std::function<void()>& onReset_) {
        Debug::Log("reset: " + strName_);
        onReset_();
    });
}
