/*
 * Records and logs the start. The id has to be set before Start to count; a missing key or id only
 * warns, and the start is still recorded.
 */
#include "platform/SandboxAttribution.h"

#include "engine/core/Log.h"

namespace platform {

void SandboxAttribution::Start(const std::string& strKey_, const std::string& strCallbackObject_) {
    _strStartKey = strKey_;
    _strCallbackObject = strCallbackObject_;
    ++_nStarts;
    if (strKey_.empty() || _strAppId.empty()) {
        eng::Log::Warning("platform.Attribution", "started without a developer key or an application id");
    }
    eng::Log::Info("platform.Attribution", "sandbox attribution started for " + _strAppId);
}

} // namespace platform
