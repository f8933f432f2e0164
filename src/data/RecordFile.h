#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The files of the local records. A write goes to a temporary file beside the record ("<path>.tmp"),
/// is flushed to the disk and renamed over the record, so a crash at any moment leaves either the old
/// record or the new one, whole. File-system errors are logged; callers carry on.
class RecordFile {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// How a read went.
    enum class E_Open {
        OPENED = 0,
        /// No record file at that path.
        NOT_FOUND = 1,
        /// A file is there but cannot be read or does not hold the expected record (logged).
        BROKEN = 2
    };

    /// Replaces the file at the path with the bytes; false (logged) when it could not be stored, and the
    /// file that was there stays as it was.
    static bool Write(const std::string& strPath_, const Bytes& bytes_);
    /// Reads the whole file at the path into `bytes_`.
    [[nodiscard]] static E_Open Read(const std::string& strPath_, Bytes& bytes_);
    /// Deletes the file at the path if there is one; a failure is logged.
    static void Delete(const std::string& strPath_);

    /// Where a write puts its bytes before the rename.
    [[nodiscard]] static std::string TemporaryPath(const std::string& strPath_) { return strPath_ + ".tmp"; }
};
