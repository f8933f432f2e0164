#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

// What the fuzz targets share: an input cut into parts, and files for parsers that read from disk.
namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

/// The parts of an input cut at each occurrence of `separator` (the seeds are made that way; a mutated
/// input simply cuts elsewhere).
inline std::vector<std::string> Split(const std::uint8_t* data, std::size_t size,
                                      std::string_view separator) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

inline Bytes ToBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

/// This process's own scratch folder: in $GLINTRA_FUZZ_SCRATCH (scripts/fuzz makes one and removes it;
/// libFuzzer ends without running exit handlers), else in memory (/dev/shm) where there is such a folder,
/// as a disk would slow every run down.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const char* chosen = std::getenv("GLINTRA_FUZZ_SCRATCH");
        const std::filesystem::path base = chosen && *chosen ? std::filesystem::path(chosen)
                                           : std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const std::filesystem::path made = base / ("glintra-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made, error);
        return made;
    }();
    return folder;
}

/// A file of the scratch folder holding the input, for parsers that read files.
inline std::filesystem::path WriteScratch(const std::string& name, const std::uint8_t* data,
                                          std::size_t size) {
    const std::filesystem::path path = ScratchFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

/// Stops the run as a finding when an invariant of a parser breaks (a read-back that differs).
inline void Require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

} // namespace fuzz
