#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Whole-file reads and writes of the content files (bundles, manifest texts, their working copies).
class BinaryFile {
public:
    /// Largest file read: far above any bundle, far below what would exhaust memory.
    static constexpr std::size_t MAX_BYTES = std::size_t{256} << 20;

    /// Every byte of the file; none when it is missing, not a regular file (a folder, a FIFO), larger than
    /// MAX_BYTES or unreadable (`strError_` says why).
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path_,
                                                                       std::string& strError_);
    /// Replaces the file with the bytes (0600): written beside it first and renamed over it, so a reader
    /// never sees half a file. Whatever stands in the file's place and is not a regular file (a folder, a
    /// FIFO) is removed first: these files can always be made again. False when the disk refuses
    /// (`strError_` says why; nothing is left behind).
    [[nodiscard]] static bool Write(const std::filesystem::path& path_, std::span<const std::uint8_t> bytes_,
                                    std::string& strError_);
};
