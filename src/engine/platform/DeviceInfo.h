#pragma once

#include "engine/platform/Environment.h"
#include "engine/platform/SystemLanguage.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// Facts about the device: its stable identifier, the system language and the operating-system text.
class DeviceInfo {
public:
    /// File in the persistent data folder that keeps the device identifier.
    static constexpr const char* kDeviceIdFile = "device-id";

    /// Reads the facts: the identifier from the persistent data folder (made there at the first start),
    /// the language from the locale environment, the system text from uname.
    [[nodiscard]] static DeviceInfo Detect(const Environment& environment,
                                           const std::filesystem::path& persistentDataPath);

    /// The device identifier: a lowercase UUID v4 text, kept across runs.
    [[nodiscard]] const std::string& DeviceId() const { return _deviceId; }
    /// The system language.
    [[nodiscard]] SystemLanguage Language() const { return _language; }
    /// Operating system, release and machine, e.g. "Linux 6.1.0 x86_64".
    [[nodiscard]] const std::string& OperatingSystem() const { return _operatingSystem; }

    /// Replaces the identifier for this run (tests, a second player on one machine); nothing is stored.
    void OverrideDeviceId(std::string deviceId) { _deviceId = std::move(deviceId); }
    /// Replaces the detected language for this run.
    void OverrideLanguage(SystemLanguage language) { _language = language; }

    /// The identifier kept in `folder`, made and stored when missing or unreadable. If it cannot be
    /// stored, a new identifier is still returned (logged) and lasts only this run.
    [[nodiscard]] static std::string LoadOrCreateDeviceId(const std::filesystem::path& folder);
    /// A fresh random UUID v4 text.
    [[nodiscard]] static std::string NewUuid();
    /// True for the 8-4-4-4-12 lowercase-hex form of a UUID.
    [[nodiscard]] static bool IsUuid(std::string_view text);
    /// The operating-system text of this machine.
    [[nodiscard]] static std::string OperatingSystemText();

private:
    std::string _deviceId;
    SystemLanguage _language = SystemLanguage::Unknown;
    std::string _operatingSystem;
};

} // namespace eng
