#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

/// Whole-file reads of what the tool is handed: only regular files, and none larger than the caller's
/// limit, checked before a byte is read (a huge or endless file costs no memory).
class InputFile {
public:
    /// Largest bundle, set list or working copy the tool reads, in bytes.
    static constexpr std::uintmax_t kMaxBundleSize = 64u << 20;

    /// Every byte of the file; none when it is not a regular file, is over `maxSize` or cannot be read
    /// (logged with the path and the reason).
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path,
                                                                       std::uintmax_t maxSize);
    /// The same as text.
    [[nodiscard]] static std::optional<std::string> ReadText(const std::filesystem::path& path,
                                                             std::uintmax_t maxSize);
};

} // namespace tools
