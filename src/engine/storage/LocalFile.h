#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Whole-file reads and replacements of the files a program keeps in its own folders (records, working
/// copies, the device id, settings), hardened against what a damaged folder can hold. Only regular files
/// are opened (a FIFO would block the reader for ever, a folder reads as nonsense) and nothing larger
/// than the caller allows is read. What cannot be read (permissions, an I/O error) is told apart from what
/// is damaged, so that a caller never writes over a file it could not look at. New files are the owner's
/// only (0600).
class LocalFile {
public:
    /// How a read went.
    enum class ReadStatus {
        Read,      ///< the bytes are there
        Missing,   ///< no file at that path
        Damaged,   ///< something is there but it is not a regular file, or it is larger than allowed
        Unreadable ///< a file is there but the system refuses to read it (permissions, I/O error)
    };

    /// Every byte of the regular file at `path`, at most `maxBytes`; the reason in `error` otherwise.
    [[nodiscard]] static ReadStatus Read(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::vector<std::uint8_t>& bytes, std::string& error);
    /// Whether the file could be read, checked by reading its first block only (for files another library
    /// opens itself, such as a database).
    [[nodiscard]] static ReadStatus Check(const std::filesystem::path& path, std::string& error);

    /// Replaces the file at `path` with the bytes: written to `temporary` (0600), flushed to the disk and
    /// renamed over `path`, so a crash leaves the old file or the new one, whole. False (the reason in
    /// `error`, naming the file) when the disk refuses; the old file is then unchanged and no temporary
    /// file is left behind.
    [[nodiscard]] static bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                      const std::filesystem::path& temporary, std::string& error);

    /// Moves a damaged file (or whatever stands at `path`) aside, to "<path>.<tag>-YYYYMMDD-HHMMSS" in local
    /// time ("-N" added when that name is taken), so it can still be recovered; the new path, or none
    /// (`error`) when it cannot be moved.
    [[nodiscard]] static std::optional<std::filesystem::path>
    SetAside(const std::filesystem::path& path, std::string_view tag, std::string& error);
};

} // namespace eng
