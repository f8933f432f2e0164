#pragma once

#include "engine/platform/Platform.h"

#include <filesystem>
#include <string>

namespace test_support {

/// The platform a test runs on: its data folder, a package folder and the system language of a locale.
/// False when the data folder could not be made (the platform is installed all the same).
inline bool InstallPlatform(const std::filesystem::path& data_, const std::filesystem::path& package_,
                            const std::string& locale_ = "en_US.UTF-8") {
    const eng::Environment environment = eng::Environment::FromVariables({{"LANG", locale_}});
    eng::PlatformPaths paths = eng::PlatformPaths::Resolve(environment, data_.parent_path() / "glintra");
    const bool made = paths.SetPersistentDataPath(data_);
    paths.SetPackagePath(package_);
    eng::Platform::Install(std::move(paths), eng::DeviceInfo::Detect(environment, data_));
    return made;
}

} // namespace test_support
