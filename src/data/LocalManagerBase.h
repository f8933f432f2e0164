#pragma once

#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "engine/platform/Platform.h"
#include "engine/core/TypeName.h"
#include "frame/Debug.h"
#include "frame/ResetRegistry.h"
#include "frame/Singleton.h"
#include "frame/Utility.h"

#include <filesystem>
#include <string>
#include <system_error>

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
    /// Writes the record to a full path; false (logged) when it was not stored.
    template <LocalRecord R> bool Write(const std::string& strPath_, const R& t_) {
        return RecordFile::Write(strPath_, RecordCodec::Encode(t_));
    }

    /// Reads the record stored under its type's short name.
    template <LocalRecord R> [[nodiscard]] RecordFile::E_Open Open(R& t_) {
        return Open(GetPath(RecordCodec::ShortName<R>()), t_);
    }
    /// Reads the record stored under a file name.
    template <LocalRecord R> [[nodiscard]] RecordFile::E_Open Open(R& t_, const std::string& strFileName_) {
        return Open(GetPath(strFileName_), t_);
    }
    /// Reads the record at a full path. When there is none, or it does not decode or holds another
    /// type (BROKEN, logged), `t_` becomes an empty record.
    template <LocalRecord R> [[nodiscard]] RecordFile::E_Open Open(const std::string& strFilePath_, R& t_) {
        RecordFile::Bytes bytes;
        RecordFile::E_Open result = RecordFile::Read(strFilePath_, bytes);
        std::string error;
        if (result == RecordFile::E_Open::OPENED && !RecordCodec::Decode(bytes, t_, error)) {
            Debug::LogError("record " + strFilePath_ + " does not hold a " + RecordCodec::TypeName<R>() +
                            ": " + error);
            result = RecordFile::E_Open::BROKEN;
        }
        if (result != RecordFile::E_Open::OPENED) {
            t_ = R{};
        }
        return result;
    }

    /// Deletes the file named after the record type.
    template <LocalRecord R> void Delete() { Delete(GetPath(RecordCodec::ShortName<R>())); }
    /// Deletes a file by full path; nothing happens when there is none.
    void Delete(const std::string& strPath_) { RecordFile::Delete(strPath_); }

    /// Forgets the user and the folder.
    void Reset() {
        _strUID.clear();
        _strFolderPath.clear();
    }

protected:
    LocalManagerBase() = default;
    virtual ~LocalManagerBase() = default;

    /// Names the manager's sub-folder in `_strSubFolderPath`; every manager overrides it.
    virtual void SetFolderPath() { Debug::LogError("a local manager must name its sub-folder"); }

    std::string _strSubFolderPath;

private:
    std::string _strUID;
    std::string _strFolderPath;
};
