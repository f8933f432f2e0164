/*
 * Reads and replaces whole files through eng::LocalFile, adding a size limit for reads and
 * clearing the target's place before writes.
 */
#include "content/BinaryFile.h"

#include "engine/storage/LocalFile.h"
#include "frame/Debug.h"

#include <system_error>

std::optional<std::vector<std::uint8_t>> BinaryFile::Read(const std::filesystem::path& path_,
                                                          std::string& strError_) {
    std::vector<std::uint8_t> bytes;
    if (eng::LocalFile::Read(path_, MAX_BYTES, bytes, strError_) != eng::LocalFile::ReadStatus::Read) {
        return std::nullopt;
    }
    return bytes;
}

bool BinaryFile::Write(const std::filesystem::path& path_, std::span<const std::uint8_t> bytes_,
                       std::string& strError_) {
    std::error_code error;
    // symlink_status looks at a link itself, so a link counts as not regular and is removed, while
    // the file it points to stays.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path_, error);
    // A missing path or a failed query does not count as existing; the write then goes on and
    // Replace reports any trouble.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Debug::LogWarning("removing what stands in the place of " + path_.string() + " (not a regular file)");
        std::filesystem::remove_all(path_, error);
        if (error) {
            strError_ = "cannot remove what stands in its place: " + error.message();
            return false;
        }
    }
    // The part file shares the target's folder, which keeps the rename within one file system.
    std::filesystem::path part = path_;
    part += ".part";
    std::string failure;
    if (eng::LocalFile::Replace(path_, bytes_, part, failure)) {
        return true;
    }
    // The system's reason alone ("Not a directory"): callers say what they were writing.
    strError_ = failure.substr(failure.rfind(": ") + 2);
    return false;
}
