#pragma once

#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Platform.h"
#include "frame/Debug.h"
#include "frame/ResetRegistry.h"
#include "frame/Singleton.h"
#include "frame/Utility.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

/// Base of the managers of a user's local record files: each record is one file
/// "<persistent data>/localdata/uid_<user id>/<sub-folder>/<name>.dat" holding one encoded record (see
/// RecordCodec and RecordFile). A manager knows no folder until `SetUID`. Main thread only.
template <typename T> class LocalManagerBase : public Singleton<T> {
public:
    /// Binds the manager to a user: names its folder and creates it with its parents.
    void SetUID(const std::string& strUID_) {
        ResetRegistry::Instance()->Add(eng::TypeName(typeid(T)), [] { T::Instance()->Reset(); });
        _strUID = strUID_;
        SetFolderPath();
        _strFolderPath = Utility::UseStringBuilder("{0}/localdata/uid_{1}/{2}",
                                                   eng::Platform::persistentDataPath().string(), _strUID,
                                                   _strSubFolderPath);
        std::error_code error;
        std::filesystem::create_directories(_strFolderPath, error);
        if (error) {
            Debug::LogError("cannot create the folder " + _strFolderPath + ": " + error.message());
        }
    }

    /// True once the folder is known (after `SetUID`, until `Reset`).
    [[nodiscard]] bool isReady() const { return !_strFolderPath.empty(); }
    /// Why a record of this boot could not be read (permissions, an I/O error), naming the file; empty
    /// when every record read so far could be. Such a file is never written over nor deleted.
    [[nodiscard]] const std::string& readFailure() const {
        static const std::string none;
        return _listUnreadable.empty() ? none : _listUnreadable.front().second;
    }
    /// The folder of the records; empty until `SetUID`.
    [[nodiscard]] const std::string& folderPath() const { return _strFolderPath; }

    /// The file of a record name; empty (logged) before `SetUID`.
    [[nodiscard]] std::string GetPath(const std::string& strName_) const {
        if (!isReady()) {
            Debug::LogError("records are kept per user: call SetUID() first");
            return {};
        }
        return Utility::UseStringBuilder("{0}/{1}.dat", _strFolderPath, strName_);
    }

    /// Writes the record under its type's short name; returns the file's path.
    template <LocalRecord R> std::string Write(const R& t_) { return Write(t_, RecordCodec::ShortName<R>()); }
    /// Writes the record under a file name; returns the file's path.
    template <LocalRecord R> std::string Write(const R& t_, const std::string& strFileName_) {
        std::string path = GetPath(strFileName_);
        Write(path, t_);
        return path;
    }
    /// Writes the record to a full path; false (logged) when it was not stored or the file there could
    /// not be read.
    template <LocalRecord R> bool Write(const std::string& strPath_, const R& t_) {
        return !RefuseUnreadable(strPath_, "written over") &&
               RecordFile::Write(strPath_, RecordCodec::Encode(t_));
    }

    /// Reads the record stored under its type's short name.
    template <LocalRecord R> [[nodiscard]] RecordFile::E_Open Open(R& t_) {
        return Open(GetPath(RecordCodec::ShortName<R>()), t_);
    }
    /// Reads the record stored under a file name.
    template <LocalRecord R> [[nodiscard]] RecordFile::E_Open Open(R& t_, const std::string& strFileName_) {
        return Open(GetPath(strFileName_), t_);
    }
    /// Reads the record at a full path. Unless it is OPENED, `t_` becomes an empty record: when there is
    /// none (NOT_FOUND); when it is damaged or does not hold an R (BROKEN, logged), and the file is then
    /// set aside so that a default can be written without losing it; or when it cannot be read
    /// (UNREADABLE, logged, see `readFailure`).
    template <LocalRecord R> [[nodiscard]] RecordFile::E_Open Open(const std::string& strFilePath_, R& t_) {
        RecordFile::Bytes bytes;
        std::string error;
        RecordFile::E_Open result = RecordFile::Read(strFilePath_, bytes, error);
        if (result == RecordFile::E_Open::OPENED && !RecordCodec::Decode(bytes, t_, error)) {
            Debug::LogError("record " + strFilePath_ + " does not hold a " + RecordCodec::TypeName<R>() +
                            ": " + error);
            result = RecordFile::E_Open::BROKEN;
        }
        std::erase_if(_listUnreadable, [&](const auto& entry) { return entry.first == strFilePath_; });
        if (result == RecordFile::E_Open::BROKEN) {
            RecordFile::SetAside(strFilePath_);
        } else if (result == RecordFile::E_Open::UNREADABLE) {
            _listUnreadable.emplace_back(strFilePath_,
                                         "cannot read the record " + strFilePath_ + ": " + error);
        }
        if (result != RecordFile::E_Open::OPENED) {
            t_ = R{};
        }
        return result;
    }

    /// Deletes the file named after the record type.
    template <LocalRecord R> void Delete() { Delete(GetPath(RecordCodec::ShortName<R>())); }
    /// Deletes a file by full path; nothing happens when there is none, or when it could not be read.
    void Delete(const std::string& strPath_) {
        if (!RefuseUnreadable(strPath_, "deleted")) {
            RecordFile::Delete(strPath_);
        }
    }

    /// Forgets the user, the folder and the files that could not be read.
    void Reset() {
        _strUID.clear();
        _strFolderPath.clear();
        _listUnreadable.clear();
    }

protected:
    LocalManagerBase() = default;
    virtual ~LocalManagerBase() = default;

    /// Names the manager's sub-folder in `_strSubFolderPath`; every manager overrides it.
    virtual void SetFolderPath() { Debug::LogError("a local manager must name its sub-folder"); }

    std::string _strSubFolderPath;

private:
    // True (logged) when the file at the path could not be read this boot: it must stay as it is.
    bool RefuseUnreadable(const std::string& strPath_, const char* strAction_) const {
        const bool unreadable = std::any_of(_listUnreadable.begin(), _listUnreadable.end(),
                                            [&](const auto& entry) { return entry.first == strPath_; });
        if (unreadable) {
            Debug::LogError("record " + strPath_ + " could not be read, so it is not " + strAction_);
        }
        return unreadable;
    }

    std::string _strUID;
    std::string _strFolderPath;
    std::vector<std::pair<std::string, std::string>> _listUnreadable; // (path, why), in the order found
};
