/*
 * Works out the persistent data, configuration and package folders and creates those that must be
 * writable. Resolve and WithDataFolder both start from ReadOnlyFolders, which touches nothing on
 * disk, and then set the data folder, which does create it. Paths are made absolute before they
 * are stored, so a later change of the working folder does not move them.
 */
#include "engine/platform/PlatformPaths.h"

#include "engine/core/Log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace eng {

namespace {

constexpr const char* kPlatformPathsModule = "eng.PlatformPaths";

} // namespace

PlatformPaths PlatformPaths::Resolve(const Environment& environment,
                                     const std::filesystem::path& executable) {
    PlatformPaths paths = ReadOnlyFolders(environment, executable);
    // The result is dropped on purpose of the contract: Resolve has no failure value, so the path
    // stays set even when the folder could not be made.
    paths.SetPersistentDataPath(DataHome(environment) / kApplicationFolder);
    return paths;
}

std::optional<PlatformPaths> PlatformPaths::WithDataFolder(const Environment& environment,
                                                           const std::filesystem::path& executable,
                                                           const std::filesystem::path& persistentDataPath) {
    PlatformPaths paths = ReadOnlyFolders(environment, executable);
    if (!paths.SetPersistentDataPath(persistentDataPath)) {
        return std::nullopt;
    }
    return paths;
}

PlatformPaths PlatformPaths::ReadOnlyFolders(const Environment& environment,
                                             const std::filesystem::path& executable) {
    PlatformPaths paths;
    const std::filesystem::path configHome = XdgHome(environment, "XDG_CONFIG_HOME", ".config");
    // Without this check an empty home would turn into a "glintra" folder under the working
    // folder.
    if (!configHome.empty()) {
        paths._configPath = Absolute(configHome / kApplicationFolder);
    }
    paths._packagePath = Absolute(executable.parent_path() / kPackageFolder);
    return paths;
}

std::filesystem::path PlatformPaths::Absolute(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    // lexically_normal works on the text alone: "/a/b/../c" becomes "/a/c" without looking at the
    // disk or following links.
    return (error ? folder : absolute).lexically_normal();
}

std::filesystem::path PlatformPaths::ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        Log::Error(kPlatformPathsModule, "cannot find the executable: " + error.message());
        return {};
    }
    return path;
}

std::filesystem::path PlatformPaths::XdgHome(const Environment& environment, std::string_view variable,
                                             const std::filesystem::path& fallback) {
    const std::filesystem::path xdg = environment.Get(variable);
    // An unset variable arrives as an empty path, which is not absolute, so unset and relative
    // values take the same way to HOME.
    if (xdg.is_absolute()) {
        return xdg;
    }
    const std::string home = environment.Get("HOME");
    return home.empty() ? std::filesystem::path() : std::filesystem::path(home) / fallback;
}

std::filesystem::path PlatformPaths::DataHome(const Environment& environment) {
    const std::filesystem::path data =
        XdgHome(environment, "XDG_DATA_HOME", std::filesystem::path(".local") / "share");
    if (data.empty()) {
        // Reached only when XDG_DATA_HOME is not absolute and HOME is empty as well.
        const std::filesystem::path fallback = std::filesystem::temp_directory_path();
        Log::Warning(kPlatformPathsModule, "HOME is not set; keeping data under " + fallback.string());
        return fallback;
    }
    return data;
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
    // Each missing folder is made for the owner only: the player's data is nobody else's.
    std::filesystem::path made;
    // Keeps the first real mkdir error, as later ones usually just follow from it.
    std::string failure;
    // For "/home/u/x" this tries "/", "/home", "/home/u" and "/home/u/x" in turn. Those that exist
    // give EEXIST and keep their permissions.
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST && failure.empty()) {
            failure = std::strerror(errno);
        }
    }
    std::error_code error;
    // This check, not the mkdir results, decides success. When a plain file has the folder's name,
    // mkdir reports EEXIST and failure stays empty, hence the "not a folder" text.
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error(kPlatformPathsModule, "cannot create the folder " + folder.string() + ": " +
                                             (failure.empty() ? "not a folder" : failure));
        return false;
    }
    return true;
}

} // namespace eng
