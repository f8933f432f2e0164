#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Whole-file reads and writes of the content files (bundles, manifest texts, their working copies).
class BinaryFile {
public:
    /// Every byte of the file; none when it is missing or unreadable (`strError_` says why).
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path_,
                                                                       std::string& strError_);
    /// Replaces the file with the bytes: written beside it first and renamed over it, so a reader never
    /// sees half a file. False when the disk refuses (`strError_` says why; nothing is left behind).
    [[nodiscard]] static bool Write(const std::filesystem::path& path_, std::span<const std::uint8_t> bytes_,
                                    std::string& strError_);
};
