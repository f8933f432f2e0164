#pragma once

#include <string>

namespace platform {

/// The install-attribution SDK: told the developer key and the application id, then started once at
/// boot. The game logs no attribution events.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void SetDeveloperKey(const std::string& strKey_) = 0;
    virtual void SetAppId(const std::string& strAppId_) = 0;
    /// Starts the SDK; its callbacks would go to the scene object named `strCallbackObject_`.
    virtual void Start(const std::string& strKey_, const std::string& strCallbackObject_) = 0;
};

} // namespace platform
