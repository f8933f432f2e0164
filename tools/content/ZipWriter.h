#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

/// Writes zip archives (libzip) that depend only on their entries: entries sorted by path, one fixed
/// time stamp, fixed permissions, deflate at the best level. The same entries give the same bytes.
class ZipWriter {
public:
    /// One file of an archive.
    struct Entry {
        /// Path inside the archive, '/'-separated.
        std::string path;
        /// Content, bytes unchanged.
        std::string bytes;
    };

    /// Writes the archive to `path`, replacing it; false (logged with the path and the reason) on failure,
    /// when a path repeats, or when nothing would be written.
    [[nodiscard]] static bool Write(const std::filesystem::path& path, std::vector<Entry> entries);
};

} // namespace tools
