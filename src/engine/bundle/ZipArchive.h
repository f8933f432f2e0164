#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace eng {

/// A read-only zip archive (libzip), from a file or from bytes it keeps. Owns the zip_t* and, for an
/// archive in memory, the bytes, which outlive the archive handle. Move-only; not thread-safe.
class ZipArchive {
public:
    /// A closed archive.
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&& other) noexcept;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    /// Opens the archive file; on failure the archive stays closed and `error` says why.
    [[nodiscard]] bool OpenFile(const std::filesystem::path& path, std::string& error);
    /// Opens an archive held in `bytes`, which the archive keeps; on failure `error` says why.
    [[nodiscard]] bool OpenMemory(std::vector<std::uint8_t> bytes, std::string& error);
    /// Closes the archive and frees its bytes; safe when closed.
    void Close();
    /// True while open.
    [[nodiscard]] bool IsOpen() const { return _archive != nullptr; }

    /// Paths of the file entries in archive order (folder entries left out).
    [[nodiscard]] std::vector<std::string> EntryNames() const;
    /// The whole content of the entry at `path` (exact name); none on failure, `error` says why. Entries
    /// larger than `maxSize` bytes are refused.
    [[nodiscard]] std::optional<std::string> Read(const std::string& path, std::uint64_t maxSize,
                                                  std::string& error) const;

private:
    zip* _archive = nullptr;
    std::vector<std::uint8_t> _memory; // what an archive in memory reads; freed only after _archive
};

} // namespace eng
