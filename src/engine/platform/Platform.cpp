/*
 * Holds one process-wide pair of paths and device facts, which Install fills and the accessors
 * read. Each accessor returns a reference into that pair, or an empty default before Install.
 * There is no lock, so Install must finish before other threads read, and a later Install changes
 * what references already handed out show.
 */
#include "engine/platform/Platform.h"

#include <optional>

namespace eng {

namespace {
struct Installed {
    std::optional<PlatformPaths> paths;
    std::optional<DeviceInfo> device;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

// The accessors return references, so the fallback must be a static that outlives the call; a
// temporary would dangle.
const std::filesystem::path& EmptyPath() {
    static const std::filesystem::path empty;
    return empty;
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
} // namespace

void Platform::Install(PlatformPaths paths, DeviceInfo device) {
    Current().paths = std::move(paths);
    Current().device = std::move(device);
}

const PlatformPaths& Platform::paths() {
    static const PlatformPaths empty;
    return Current().paths ? *Current().paths : empty;
}

const std::filesystem::path& Platform::persistentDataPath() {
    return Current().paths ? Current().paths->PersistentDataPath() : EmptyPath();
}

const std::filesystem::path& Platform::packagePath() {
    return Current().paths ? Current().paths->PackagePath() : EmptyPath();
}

const std::string& Platform::deviceUniqueIdentifier() {
    return Current().device ? Current().device->DeviceId() : EmptyText();
}

const std::string& Platform::deviceIdProblem() {
    return Current().device ? Current().device->DeviceIdProblem() : EmptyText();
}

SystemLanguage Platform::systemLanguage() {
    return Current().device ? Current().device->Language() : SystemLanguage::Unknown;
}

const std::string& Platform::operatingSystem() {
    return Current().device ? Current().device->OperatingSystem() : EmptyText();
}

} // namespace eng
