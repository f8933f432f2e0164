#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// The files of the local records. A write goes to a temporary file beside the record ("<path>.tmp"),
/// is flushed to the disk and renamed over the record, so a crash at any moment leaves either the old
/// record or the new one, whole; record files are the owner's only (0600). Only regular files of at most
/// MAX_BYTES are read. File-system errors are logged; callers carry on.
class RecordFile {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Largest record file read; anything larger is damaged (records are a few hundred bytes).
    static constexpr std::size_t MAX_BYTES = 1 << 20;
    /// Tag of the name a damaged record is set aside under ("<path>.broken-YYYYMMDD-HHMMSS").
    static constexpr const char* SET_ASIDE_TAG = "broken";

    /// How a read went.
    enum class E_Open {
        OPENED = 0,
        /// No record file at that path.
        NOT_FOUND = 1,
        /// Something is there but it is damaged: not a regular file, too large, or not the expected
        /// record (logged).
        BROKEN = 2,
        /// A file is there but the system refuses to read it (permissions, an I/O error): it is not
        /// damaged and must be neither replaced nor deleted (logged).
        UNREADABLE = 3
    };

    /// Replaces the file at the path with the bytes; false (logged) when it could not be stored, and the
    /// file that was there stays as it was.
    static bool Write(const std::string& strPath_, const Bytes& bytes_);
    /// Reads the whole file at the path into `bytes_`; why it could not, in `strError_`.
    [[nodiscard]] static E_Open Read(const std::string& strPath_, Bytes& bytes_, std::string& strError_);
    /// Deletes the file at the path if there is one; a failure is logged.
    static void Delete(const std::string& strPath_);
    /// Renames a damaged record (whatever stands at the path) aside so that it can still be recovered;
    /// logged with the new name. False (logged) when it cannot be moved.
    static bool SetAside(const std::string& strPath_);

    /// Where a write puts its bytes before the rename.
    [[nodiscard]] static std::string TemporaryPath(const std::string& strPath_) { return strPath_ + ".tmp"; }
};
