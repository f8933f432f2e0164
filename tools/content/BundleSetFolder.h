#pragma once

#include "engine/bundle/BundleManifest.h"

#include <filesystem>
#include <optional>

namespace tools {

/// A folder that holds a bundle set: its manifest bundle "Android" and, per bundle, the bundle and its
/// manifest text.
class BundleSetFolder {
public:
    /// The set's list read from the folder's manifest bundle; empty (logged with the path) when missing or
    /// unreadable.
    [[nodiscard]] static std::optional<eng::BundleManifest> ReadList(const std::filesystem::path& folder);
    /// The list held by one manifest bundle file; empty (logged) when it is not one.
    [[nodiscard]] static std::optional<eng::BundleManifest> ReadListFile(const std::filesystem::path& file);
};

} // namespace tools
