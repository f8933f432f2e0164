#pragma once

#include "platform/Attribution.h"

namespace platform {

/// The desktop stand-in: keeps what it was told and logs its start; it reports nothing anywhere.
class SandboxAttribution : public Attribution {
public:
    void SetDeveloperKey(const std::string& strKey_) override { _strDeveloperKey = strKey_; }
    void SetAppId(const std::string& strAppId_) override { _strAppId = strAppId_; }
    void Start(const std::string& strKey_, const std::string& strCallbackObject_) override;

    [[nodiscard]] const std::string& developerKey() const { return _strDeveloperKey; }
    [[nodiscard]] const std::string& appId() const { return _strAppId; }
    /// The key given to Start (empty before it).
    [[nodiscard]] const std::string& startKey() const { return _strStartKey; }
    [[nodiscard]] const std::string& callbackObject() const { return _strCallbackObject; }
    [[nodiscard]] int starts() const { return _nStarts; }

private:
    std::string _strDeveloperKey;
    std::string _strAppId;
    std::string _strStartKey;
    std::string _strCallbackObject;
    int _nStarts = 0;
};

} // namespace platform
