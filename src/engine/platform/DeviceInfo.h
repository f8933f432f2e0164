#pragma once

#include "engine/platform/Environment.h"
#include "engine/platform/SystemLanguage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Facts about the device: its stable identifier, the system language and the operating-system text.
class DeviceInfo {
public:
    /// File in the persistent data folder that keeps the device identifier, and its second copy. Each
    /// holds "<id> <check>\n", the check eight hex digits of the id's FNV-1a hash.
    static constexpr const char* kDeviceIdFile = "device-id";
    static constexpr const char* kDeviceIdBackupFile = "device-id.bak";

    /// Reads the facts: the identifier from the persistent data folder (made there at the first start),
    /// the language from the locale environment, the system text from uname.
    [[nodiscard]] static DeviceInfo Detect(const Environment& environment,
                                           const std::filesystem::path& persistentDataPath);

    /// The device identifier: a lowercase UUID v4 text, kept across runs; empty when it could not be
    /// read (see DeviceIdProblem).
    [[nodiscard]] const std::string& DeviceId() const { return _deviceId; }
    /// Why the stored identifier could not be read, naming the file; empty when it could. The program
    /// must not go on under another identifier: the player's progress is kept under this one.
    [[nodiscard]] const std::string& DeviceIdProblem() const { return _deviceIdProblem; }
    /// The system language.
    [[nodiscard]] SystemLanguage Language() const { return _language; }
    /// Operating system, release and machine, e.g. "Linux 6.1.0 x86_64".
    [[nodiscard]] const std::string& OperatingSystem() const { return _operatingSystem; }

    /// Replaces the identifier for this run (tests, a second player on one machine); nothing is stored.
    void OverrideDeviceId(std::string deviceId) {
        _deviceId = std::move(deviceId);
        _deviceIdProblem.clear();
    }
    /// Replaces the detected language for this run.
    void OverrideLanguage(SystemLanguage language) { _language = language; }

    /// The identifier kept in `folder`. Both copies are read: a damaged one (changed, cut short, not a
    /// regular file) is set aside and written again from the other, a copy that cannot be read is left as
    /// it is. A new identifier is made only when no copy holds one (the first start, or both damaged);
    /// if it cannot be stored it lasts only this run (logged). None, with the reason in `problem`, when
    /// no copy is whole and one cannot be read (the folder or the file refuses): nothing is written then.
    [[nodiscard]] static std::optional<std::string> LoadOrCreateDeviceId(const std::filesystem::path& folder,
                                                                         std::string& problem);
    /// A fresh random UUID v4 text.
    [[nodiscard]] static std::string NewUuid();
    /// True for the 8-4-4-4-12 lowercase-hex form of a UUID.
    [[nodiscard]] static bool IsUuid(std::string_view text);
    /// The operating-system text of this machine.
    [[nodiscard]] static std::string OperatingSystemText();

private:
    std::string _deviceId;
    std::string _deviceIdProblem;
    SystemLanguage _language = SystemLanguage::Unknown;
    std::string _operatingSystem;
};

} // namespace eng
