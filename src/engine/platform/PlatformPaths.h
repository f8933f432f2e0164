#pragma once

#include "engine/platform/Environment.h"

#include <filesystem>
#include <optional>

namespace eng {

/// The folders the game stores and reads files in: the persistent data folder (writable, kept across runs),
/// the user's configuration folder (read only, may not exist) and the application package folder (the
/// read-only content shipped with the program; `PackageLocator` finds it).
class PlatformPaths {
public:
    /// Folder name below the user's data home.
    static constexpr const char* kApplicationFolder = "glintra";
    /// Folder name of the package next to the executable.
    static constexpr const char* kPackageFolder = "package";

    /// Persistent data: $XDG_DATA_HOME/glintra, else ~/.local/share/glintra, created when missing, each
    /// folder made for the owner only (0700; a failure is logged; the path stays as resolved). Configuration:
    /// $XDG_CONFIG_HOME/glintra, else
    /// ~/.config/glintra, never created. Package: "package/" next to `executable`, not created (a missing
    /// package must show as missing).
    [[nodiscard]] static PlatformPaths Resolve(const Environment& environment,
                                               const std::filesystem::path& executable);
    /// As Resolve with `persistentDataPath` in place of the user's default, which is then neither
    /// looked up nor created; empty (logged) when that folder cannot be created.
    [[nodiscard]] static std::optional<PlatformPaths>
    WithDataFolder(const Environment& environment, const std::filesystem::path& executable,
                   const std::filesystem::path& persistentDataPath);
    /// The running program's own file (from /proc/self/exe); empty when unknown.
    [[nodiscard]] static std::filesystem::path ExecutablePath();

    /// The persistent data folder (absolute).
    [[nodiscard]] const std::filesystem::path& PersistentDataPath() const { return _persistentDataPath; }
    /// The user's configuration folder (absolute; empty without a home folder).
    [[nodiscard]] const std::filesystem::path& ConfigPath() const { return _configPath; }
    /// The application package folder (absolute).
    [[nodiscard]] const std::filesystem::path& PackagePath() const { return _packagePath; }

    /// Replaces the persistent data folder (tests, a command-line flag); false when it cannot be created.
    bool SetPersistentDataPath(const std::filesystem::path& folder);
    /// Replaces the application package folder; false when it cannot be created.
    bool SetPackagePath(const std::filesystem::path& folder);

    /// The folder made absolute and normal (as given when the working folder is unknown).
    [[nodiscard]] static std::filesystem::path Absolute(const std::filesystem::path& folder);

private:
    /// The configuration and package folders, without a persistent data folder yet.
    [[nodiscard]] static PlatformPaths ReadOnlyFolders(const Environment& environment,
                                                       const std::filesystem::path& executable);
    /// $<variable> when absolute (the XDG rules ignore a relative one), else ~/<fallback>; empty without
    /// a home folder.
    [[nodiscard]] static std::filesystem::path
    XdgHome(const Environment& environment, std::string_view variable, const std::filesystem::path& fallback);
    [[nodiscard]] static std::filesystem::path DataHome(const Environment& environment);
    [[nodiscard]] static bool EnsureFolder(const std::filesystem::path& folder);

    std::filesystem::path _persistentDataPath;
    std::filesystem::path _configPath;
    std::filesystem::path _packagePath;
};

} // namespace eng
