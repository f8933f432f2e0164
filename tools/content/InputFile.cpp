/*
 * Reads a whole file into memory for a caller that sets a size limit, logging one line that names
 * the path when it refuses. Read goes from the cheapest question to the dearest: what kind of file
 * it is, how large it is, and only then its bytes. ReadText builds on Read, so both share the same
 * checks and messages.
 */
#include "tools/content/InputFile.h"

#include "content/BinaryFile.h"
#include "engine/core/Log.h"

namespace tools {

namespace {

constexpr const char* kInputFileModule = "tools.InputFile";

} // namespace

std::optional<std::vector<std::uint8_t>> InputFile::Read(const std::filesystem::path& path,
                                                         std::uintmax_t maxSize) {
    std::error_code error;
    // Links are followed, so one to a regular file passes. A status that cannot be obtained is not
    // regular either, which is why this call's error needs no check of its own.
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (type != std::filesystem::file_type::regular) {
        const bool missing = type == std::filesystem::file_type::not_found;
        eng::Log::Error(kInputFileModule,
                        path.string() + ": " + (missing ? "no such file" : "not a regular file"));
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        eng::Log::Error(kInputFileModule, path.string() + ": cannot read: " + error.message());
        return std::nullopt;
    }
    // The limit is inclusive: a file of exactly maxSize bytes is still read.
    if (size > maxSize) {
        eng::Log::Error(kInputFileModule, path.string() + ": " + std::to_string(size) +
                                              " bytes, more than the " + std::to_string(maxSize) +
                                              " such a file may have");
        return std::nullopt;
    }
    std::string reason;
    std::optional<std::vector<std::uint8_t>> bytes = BinaryFile::Read(path, reason);
    if (!bytes) {
        eng::Log::Error(kInputFileModule, path.string() + ": cannot read: " + reason);
    }
    return bytes;
}

std::optional<std::string> InputFile::ReadText(const std::filesystem::path& path, std::uintmax_t maxSize) {
    // Read has already logged any failure. The bytes become characters unchanged, line endings
    // included.
    const std::optional<std::vector<std::uint8_t>> bytes = Read(path, maxSize);
    return bytes ? std::optional<std::string>(std::in_place, bytes->begin(), bytes->end()) : std::nullopt;
}

} // namespace tools
