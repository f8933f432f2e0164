/*
 * Opens zip archives for reading through libzip, from a path or from a byte vector, and reads
 * whole entries into strings. Both open calls first close what was open and leave the object
 * closed on failure. The handle and the byte vector move and close together, because an archive in
 * memory reads straight from that vector. Failures come back as text in the caller's `error`.
 */
#include "engine/bundle/ZipArchive.h"

#include <zip.h>

#include <memory>
#include <system_error>
#include <utility>

namespace eng {

namespace {

// libzip's error record, released on every path.
class ZipError {
public:
    ZipError() { zip_error_init(&_error); }
    explicit ZipError(int code) { zip_error_init_with_code(&_error, code); }
    ~ZipError() { zip_error_fini(&_error); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;

    zip_error_t* Get() { return &_error; }
    std::string Text() { return zip_error_strerror(&_error); }

private:
    zip_error_t _error;
};

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

ZipArchive::~ZipArchive() {
    Close();
}

// Nulling the source's handle leaves a single owner to discard it. Moving the vector keeps its
// heap buffer in place, so the pointer libzip holds into it stays valid.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : _archive(std::exchange(other._archive, nullptr)), _memory(std::move(other._memory)) {}

ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
    if (this != &other) {
        Close();
        _archive = std::exchange(other._archive, nullptr);
        _memory = std::move(other._memory);
    }
    return *this;
}

bool ZipArchive::OpenFile(const std::filesystem::path& path, std::string& error) {
    Close();
    // libzip reads a zero-length file as an empty archive; for a bundle it is a failed copy.
    std::error_code sizeError;
    if (std::filesystem::is_regular_file(path, sizeError) &&
        std::filesystem::file_size(path, sizeError) == 0) {
        error = "the file is empty";
        return false;
    }
    int code = 0;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, so an archive whose records
    // disagree fails here rather than at a later read.
    _archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (_archive == nullptr) {
        error = ZipError(code).Text();
        return false;
    }
    return true;
}

bool ZipArchive::OpenMemory(std::vector<std::uint8_t> bytes, std::string& error) {
    Close();
    if (bytes.empty()) {
        error = "no bytes"; // libzip would open them as an empty archive
        return false;
    }
    _memory = std::move(bytes);
    ZipError zipError;
    // The 0 tells libzip not to free the buffer: `_memory` stays the owner and must not change
    // while the archive is open.
    zip_source_t* source = zip_source_buffer_create(_memory.data(), _memory.size(), 0, zipError.Get());
    if (source == nullptr) {
        error = zipError.Text();
        _memory = {};
        return false;
    }
    _archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, zipError.Get());
    if (_archive == nullptr) {
        zip_source_free(source); // a failed open leaves the source with its creator
        error = zipError.Text();
        _memory = {};
        return false;
    }
    return true;
}

void ZipArchive::Close() {
    if (_archive != nullptr) {
        zip_discard(_archive); // read-only: nothing to write back
        _archive = nullptr;
    }
    _memory = {};
}

std::vector<std::string> ZipArchive::EntryNames() const {
    std::vector<std::string> names;
    if (_archive == nullptr) {
        return names;
    }
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(i), 0);
        // A trailing '/' marks a folder entry. The empty name is ruled out first because back() on
        // an empty view is undefined.
        if (name != nullptr && *name != '\0' && std::string_view(name).back() != '/') {
            names.emplace_back(name);
        }
    }
    return names;
}

std::optional<std::string> ZipArchive::Read(const std::string& path, std::uint64_t maxSize,
                                            std::string& error) const {
    if (_archive == nullptr) {
        error = "archive is closed";
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(_archive, path.c_str(), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        error = zip_strerror(_archive);
        return std::nullopt;
    }
    // Checked before the string is allocated, so an entry that declares a huge size costs no
    // memory.
    if (stat.size > maxSize) {
        error = "entry of " + std::to_string(stat.size) + " bytes is larger than allowed";
        return std::nullopt;
    }
    const std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen(_archive, path.c_str(), 0));
    if (!file) {
        error = zip_strerror(_archive);
        return std::nullopt;
    }
    std::string content(stat.size, '\0');
    // Reading to the end also checks the entry's CRC.
    zip_uint64_t done = 0;
    while (done < stat.size) {
        const zip_int64_t got = zip_fread(file.get(), content.data() + done, stat.size - done);
        // zip_fread may return fewer bytes than asked, hence the loop. Zero here means the data
        // ran out before the declared size; a negative count is a read error.
        if (got <= 0) {
            error = got < 0 ? zip_file_strerror(file.get()) : "entry ends early";
            return std::nullopt;
        }
        done += static_cast<zip_uint64_t>(got);
    }
    char probe = 0;
    // Reads one byte past the declared size. Zero is the proper end; 1 means there is more data
    // than declared, and a negative result is an error met at the end, such as a CRC mismatch.
    if (zip_fread(file.get(), &probe, 1) != 0) {
        error = std::string("entry does not end where its size says: ") + zip_file_strerror(file.get());
        return std::nullopt;
    }
    return content;
}

} // namespace eng
