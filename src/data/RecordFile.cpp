/*
 * Wraps eng::LocalFile for record files, turning its outcomes into this class's results and
 * logging failures. The functions keep no state and do not call one another: after BROKEN it is up
 * to the caller to use SetAside before writing a new record.
 */
#include "data/RecordFile.h"

#include "engine/storage/LocalFile.h"
#include "frame/Debug.h"

#include <filesystem>
#include <system_error>

bool RecordFile::Write(const std::string& strPath_, const Bytes& bytes_) {
    if (strPath_.empty()) {
        Debug::LogError("a record cannot be written without a path");
        return false;
    }
    std::string error;
    if (eng::LocalFile::Replace(strPath_, bytes_, TemporaryPath(strPath_), error)) {
        return true;
    }
    Debug::LogError("record not stored: " + error);
    return false;
}

RecordFile::E_Open RecordFile::Read(const std::string& strPath_, Bytes& bytes_, std::string& strError_) {
    // An empty path counts as no record and is not logged, whereas Write treats it as an error.
    if (strPath_.empty()) {
        return E_Open::NOT_FOUND;
    }
    using Status = eng::LocalFile::ReadStatus;
    switch (eng::LocalFile::Read(strPath_, MAX_BYTES, bytes_, strError_)) {
    case Status::Read:
        return E_Open::OPENED;
    case Status::Missing:
        return E_Open::NOT_FOUND;
    case Status::Damaged:
        Debug::LogError("record " + strPath_ + " is damaged: " + strError_);
        return E_Open::BROKEN;
    // Leaves the switch for the shared ending, so a status without a case of its own would also
    // count as unreadable, not as damaged.
    case Status::Unreadable:
        break;
    }
    Debug::LogError("record " + strPath_ + " cannot be read: " + strError_);
    return E_Open::UNREADABLE;
}

void RecordFile::Delete(const std::string& strPath_) {
    std::error_code error;
    if (strPath_.empty() || !std::filesystem::exists(strPath_, error)) {
        return;
    }
    // The error_code overload reports failure instead of throwing. It also returns false when the
    // file vanished after the check above, which is logged too.
    if (!std::filesystem::remove(strPath_, error) || error) {
        Debug::LogError("record " + strPath_ + " cannot be deleted: " + error.message());
    }
}

bool RecordFile::SetAside(const std::string& strPath_) {
    std::string error;
    // The result is empty when the move failed; otherwise it holds the new path.
    if (const auto aside = eng::LocalFile::SetAside(strPath_, SET_ASIDE_TAG, error)) {
        Debug::LogWarning("damaged record " + strPath_ + " set aside as " + aside->string());
        return true;
    }
    Debug::LogError("damaged record " + strPath_ + " cannot be set aside: " + error);
    return false;
}
