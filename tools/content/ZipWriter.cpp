/*
 * Turns in-memory entries into one zip file whose bytes depend neither on the order of the input
 * nor on the time of the run. Write sorts its own copy of the entries, turns down an empty list or
 * a repeated path before libzip is opened, then queues each entry and leaves the compressing and
 * writing to zip_close. Until that close succeeds a unique_ptr owns the archive, so an early
 * return discards whatever was queued.
 */
#include "tools/content/ZipWriter.h"

#include "engine/core/Log.h"

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace tools {

namespace {

constexpr const char* kZipWriterModule = "tools.ZipWriter";

struct ZipDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// Zip entries hold local wall-clock fields; a time made from local fields reads back as the same
// fields in every time zone, so the archive does not depend on where it is built.
time_t FixedTime() {
    std::tm fields{};
    fields.tm_year = 2000 - 1900;
    fields.tm_mon = 0;
    fields.tm_mday = 1;
    // A negative value lets mktime work out whether daylight saving applies on that day.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

std::string ArchiveError(zip_t* archive) {
    return zip_strerror(archive);
}

} // namespace

bool ZipWriter::Write(const std::filesystem::path& path, std::vector<Entry> entries) {
    const auto fail = [&path](const std::string& reason) {
        eng::Log::Error(kZipWriterModule, path.string() + ": " + reason);
        return false;
    };
    if (entries.empty()) {
        return fail("an archive needs at least one entry");
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    // Sorting has put equal paths side by side, so one pass over neighbours finds them: b, a, b
    // becomes a, b, b.
    const auto repeated = std::adjacent_find(entries.begin(), entries.end(),
                                             [](const Entry& a, const Entry& b) { return a.path == b.path; });
    if (repeated != entries.end()) {
        return fail("entry " + repeated->path + " appears twice");
    }
    int openError = 0;
    std::unique_ptr<zip_t, ZipDiscarder> archive(
        zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
    if (!archive) {
        // With no archive to ask, the error code needs a temporary zip_error_t. Its text belongs
        // to that object, so it is copied before zip_error_fini.
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail("cannot create the archive: " + reason);
    }
    const time_t stamp = FixedTime();
    // `entries` holds the bytes until zip_close has written them.
    for (const Entry& entry : entries) {
        // The final 0 tells libzip not to free the buffer, which stays owned by the entry.
        zip_source_t* source = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) {
            return fail("cannot add " + entry.path + ": " + ArchiveError(archive.get()));
        }
        const zip_int64_t index = zip_file_add(archive.get(), entry.path.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // libzip takes over the source only when the add succeeds; on failure it is still ours
            // to free.
            zip_source_free(source);
            return fail("cannot add " + entry.path + ": " + ArchiveError(archive.get()));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Unix permissions sit in the upper 16 bits of the attributes, hence the shift; octal
        // 0100644 is a regular file, writable by its owner and readable by everyone.
        if (zip_file_set_mtime(archive.get(), at, stamp, 0) != 0 ||
            zip_set_file_compression(archive.get(), at, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_external_attributes(archive.get(), at, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0) {
            return fail("cannot set up " + entry.path + ": " + ArchiveError(archive.get()));
        }
    }
    // A failed close leaves the archive open, so its error can still be read and the unique_ptr
    // still has to discard it.
    if (zip_close(archive.get()) != 0) {
        return fail("cannot write the archive: " + ArchiveError(archive.get()));
    }
    archive.release(); // zip_close freed it
    return true;
}

} // namespace tools
