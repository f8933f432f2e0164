#include "data/RecordFile.h"

#include "frame/Debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Owns one POSIX file descriptor (fsync needs one; the streams offer no way to reach the disk).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int get() const { return _fd; }
    /// Closes now; false when the close reports an error (a late write error).
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

std::string LastError() {
    return std::strerror(errno);
}

// Writes every byte and flushes it to the disk; the reason in `error` on failure.
bool WriteDurably(const std::string& path, const RecordFile::Bytes& bytes, std::string& error) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        error = "cannot create " + path + ": " + LastError();
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            error = "cannot write " + path + ": " + LastError();
            return false;
        }
        written += static_cast<std::size_t>(step);
    }
    if (::fsync(file.get()) != 0 || !file.Close()) {
        error = "cannot flush " + path + ": " + LastError();
        return false;
    }
    return true;
}

bool ReadWhole(const std::string& path, RecordFile::Bytes& bytes, std::string& error) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        error = LastError();
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t step = ::read(file.get(), buffer, sizeof buffer);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            error = LastError();
            return false;
        }
        if (step == 0) {
            return true;
        }
        bytes.insert(bytes.end(), buffer, buffer + step);
    }
}

} // namespace

bool RecordFile::Write(const std::string& strPath_, const Bytes& bytes_) {
    if (strPath_.empty()) {
        Debug::LogError("a record cannot be written without a path");
        return false;
    }
    const std::string temporary = TemporaryPath(strPath_);
    std::string error;
    if (WriteDurably(temporary, bytes_, error)) {
        if (std::rename(temporary.c_str(), strPath_.c_str()) == 0) {
            return true;
        }
        error = "cannot rename " + temporary + " to " + strPath_ + ": " + LastError();
    }
    Debug::LogError("record not stored: " + error);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored); // never leave a half-written file behind
    return false;
}

RecordFile::E_Open RecordFile::Read(const std::string& strPath_, Bytes& bytes_) {
    std::error_code error;
    if (strPath_.empty() || !std::filesystem::exists(strPath_, error)) {
        return E_Open::NOT_FOUND;
    }
    std::string failure;
    if (!ReadWhole(strPath_, bytes_, failure)) {
        Debug::LogError("record " + strPath_ + " cannot be read: " + failure);
        return E_Open::BROKEN;
    }
    return E_Open::OPENED;
}

void RecordFile::Delete(const std::string& strPath_) {
    std::error_code error;
    if (strPath_.empty() || !std::filesystem::exists(strPath_, error)) {
        return;
    }
    if (!std::filesystem::remove(strPath_, error) || error) {
        Debug::LogError("record " + strPath_ + " cannot be deleted: " + error.message());
    }
}
