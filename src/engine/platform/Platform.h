#pragma once

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformPaths.h"

#include <filesystem>
#include <string>

namespace eng {

/// The facts of the running process that game code reads anywhere: the persistent-data and package
/// folders, the device id, the system language and the operating-system text. The executable installs
/// them at start (tests install their own); until then they are empty and the language is Unknown.
class Platform {
public:
    static void Install(PlatformPaths paths, DeviceInfo device);

    /// The installed folders (empty paths before Install).
    [[nodiscard]] static const PlatformPaths& paths();
    [[nodiscard]] static const std::filesystem::path& persistentDataPath();
    [[nodiscard]] static const std::filesystem::path& packagePath();
    [[nodiscard]] static const std::string& deviceUniqueIdentifier();
    /// Why the stored device id could not be read (the boot stops with it); empty when it could.
    [[nodiscard]] static const std::string& deviceIdProblem();
    [[nodiscard]] static SystemLanguage systemLanguage();
    [[nodiscard]] static const std::string& operatingSystem();
};

} // namespace eng
