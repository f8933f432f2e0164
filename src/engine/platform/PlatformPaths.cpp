#include "engine/platform/PlatformPaths.h"

#include "engine/core/Log.h"

#include <system_error>

namespace eng {

namespace {

constexpr const char* kModule = "eng.PlatformPaths";

std::filesystem::path Absolute(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return (error ? folder : absolute).lexically_normal();
}

} // namespace

PlatformPaths PlatformPaths::Resolve(const Environment& environment,
                                     const std::filesystem::path& executable) {
    PlatformPaths paths;
    paths.SetPersistentDataPath(DataHome(environment) / kApplicationFolder);
    paths.SetPackagePath(executable.parent_path() / kPackageFolder);
    return paths;
}

std::optional<PlatformPaths> PlatformPaths::WithDataFolder(const std::filesystem::path& executable,
                                                           const std::filesystem::path& persistentDataPath) {
    PlatformPaths paths;
    if (!paths.SetPersistentDataPath(persistentDataPath)) {
        return std::nullopt;
    }
    paths.SetPackagePath(executable.parent_path() / kPackageFolder);
    return paths;
}

std::filesystem::path PlatformPaths::ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        Log::Error(kModule, "cannot find the executable: " + error.message());
        return {};
    }
    return path;
}

std::filesystem::path PlatformPaths::DataHome(const Environment& environment) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const std::filesystem::path xdg = environment.Get("XDG_DATA_HOME");
    if (xdg.is_absolute()) {
        return xdg;
    }
    const std::string home = environment.Get("HOME");
    if (home.empty()) {
        const std::filesystem::path fallback = std::filesystem::temp_directory_path();
        Log::Warning(kModule, "HOME is not set; keeping data under " + fallback.string());
        return fallback;
    }
    return std::filesystem::path(home) / ".local" / "share";
}

bool PlatformPaths::SetPersistentDataPath(const std::filesystem::path& folder) {
    _persistentDataPath = Absolute(folder);
    return EnsureFolder(_persistentDataPath);
}

bool PlatformPaths::SetPackagePath(const std::filesystem::path& folder) {
    _packagePath = Absolute(folder);
    return EnsureFolder(_packagePath);
}

bool PlatformPaths::EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        Log::Error(kModule, "cannot create the folder " + folder.string() +
                                (error ? ": " + error.message() : ": not a folder"));
        return false;
    }
    return true;
}

} // namespace eng
