#include "engine/storage/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace eng {

namespace {

constexpr std::size_t kCheckBytes = 4096;
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;

// Owns one POSIX file descriptor (fsync and fstat need one; the streams offer neither).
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
    /// Hands the descriptor over to the caller.
    [[nodiscard]] int Release() { return std::exchange(_fd, -1); }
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

// Opens a regular file for reading without ever waiting (a FIFO would wait for a writer); `fd` (the
// caller's to close) stays -1 unless the answer is Read.
LocalFile::ReadStatus OpenRegular(const std::filesystem::path& path, int& fd, off_t& size,
                                  std::string& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = LastError();
        return errno == ENOENT ? LocalFile::ReadStatus::Missing : LocalFile::ReadStatus::Unreadable;
    }
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? "a folder stands where the file should be" : "not a regular file";
        return LocalFile::ReadStatus::Damaged;
    }
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        error = LastError();
        return errno == ENOENT ? LocalFile::ReadStatus::Missing : LocalFile::ReadStatus::Unreadable;
    }
    FileDescriptor file(opened);
    // Checked again on what was opened: the name may have been replaced in between.
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return LocalFile::ReadStatus::Damaged;
    }
    size = status.st_size;
    fd = file.Release();
    return LocalFile::ReadStatus::Read;
}

// Reads up to `limit` bytes, plus one to see whether there are more; false (`error`) on a read error.
bool ReadUpTo(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::uint8_t buffer[kCheckBytes];
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
        const ssize_t step = ::read(fd, buffer, want);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            error = LastError();
            return false;
        }
        if (step == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + step);
    }
    return true;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Writes every byte and flushes it to the disk; the reason in `error` on failure.
bool WriteDurably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                  std::string& error) {
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kFileMode));
    if (file.get() < 0) {
        error = "cannot create " + path.string() + ": " + LastError();
        return false;
    }
    if (::fchmod(file.get(), kFileMode) != 0) { // an older temporary file may have kept another mode
        error = "cannot protect " + path.string() + ": " + LastError();
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            error = "cannot write " + path.string() + ": " + LastError();
            return false;
        }
        written += static_cast<std::size_t>(step);
    }
    if (::fsync(file.get()) != 0 || !file.Close()) {
        error = "cannot flush " + path.string() + ": " + LastError();
        return false;
    }
    return true;
}

} // namespace

LocalFile::ReadStatus LocalFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                      std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    int fd = -1;
    off_t size = 0;
    const ReadStatus opened = OpenRegular(path, fd, size, error);
    const FileDescriptor file(fd);
    if (opened != ReadStatus::Read) {
        return opened;
    }
    const auto tooLarge = [&] {
        error = "larger than the " + std::to_string(maxBytes) + " bytes such a file may hold";
        bytes.clear();
        return ReadStatus::Damaged;
    };
    if (static_cast<std::uintmax_t>(size) > maxBytes) {
        return tooLarge(); // refused before a byte is read
    }
    bytes.reserve(static_cast<std::size_t>(size));
    if (!ReadUpTo(file.get(), maxBytes, bytes, error)) {
        bytes.clear();
        return ReadStatus::Unreadable;
    }
    return bytes.size() > maxBytes ? tooLarge() : ReadStatus::Read;
}

LocalFile::ReadStatus LocalFile::Check(const std::filesystem::path& path, std::string& error) {
    int fd = -1;
    off_t size = 0;
    const ReadStatus opened = OpenRegular(path, fd, size, error);
    const FileDescriptor file(fd);
    if (opened != ReadStatus::Read) {
        return opened;
    }
    std::vector<std::uint8_t> first;
    return ReadUpTo(file.get(), kCheckBytes - 1, first, error) ? ReadStatus::Read : ReadStatus::Unreadable;
}

bool LocalFile::Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        const std::filesystem::path& temporary, std::string& error) {
    if (WriteDurably(temporary, bytes, error)) {
        if (::rename(temporary.c_str(), path.c_str()) == 0) {
            return true;
        }
        error = "cannot rename " + temporary.string() + " to " + path.string() + ": " + LastError();
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored); // never leave a half-written file behind
    return false;
}

std::optional<std::filesystem::path> LocalFile::SetAside(const std::filesystem::path& path,
                                                         std::string_view tag, std::string& error) {
    const std::string base = path.string() + "." + std::string(tag) + "-" + LocalTimestamp();
    std::filesystem::path target = base;
    std::error_code status;
    for (int counter = 1;
         std::filesystem::symlink_status(target, status).type() != std::filesystem::file_type::not_found;
         ++counter) {
        target = base + "-" + std::to_string(counter);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = "cannot move " + path.string() + " aside: " + LastError();
        return std::nullopt;
    }
    return target;
}

} // namespace eng
