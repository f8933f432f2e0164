/*
 * Builds an ordered list of candidate folders and returns the first that holds the marker file.
 * Find takes its list from Candidates, so the search and the error message cover the same places
 * in the same order. Success and failure are told apart by the error text alone, which is why the
 * failure path fills it before returning.
 */
#include "engine/platform/PackageLocator.h"

#include "engine/platform/PlatformPaths.h"

#include <system_error>

namespace eng {

namespace {

// The error_code overload makes a missing or unreachable folder answer false instead of throwing,
// so the search goes on to the next candidate.
bool Holds(const std::filesystem::path& folder, std::string_view markerFile) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / markerFile, error);
}

} // namespace

std::string PackageLocator::Result::Describe() const {
    return folder.string() + " (" + std::string(OriginName(origin)) + ")";
}

std::vector<PackageLocator::Candidate> PackageLocator::Candidates(const std::filesystem::path& chosen,
                                                                  const std::filesystem::path& executable) {
    if (!chosen.empty()) {
        return {{PlatformPaths::Absolute(chosen), Origin::Chosen}};
    }
    if (executable.empty()) {
        return {};
    }
    const std::filesystem::path folder = executable.parent_path();
    // Absolute also folds the "..": an executable in /usr/bin gives /usr/share/glintra as the
    // second place.
    return {{PlatformPaths::Absolute(folder / PlatformPaths::kPackageFolder), Origin::BesideExecutable},
            {PlatformPaths::Absolute(folder / ".." / "share" / PlatformPaths::kApplicationFolder),
             Origin::InstalledShare}};
}

PackageLocator::Result PackageLocator::Find(const std::filesystem::path& chosen,
                                            const std::filesystem::path& executable,
                                            std::string_view markerFile) {
    const std::vector<Candidate> candidates = Candidates(chosen, executable);
    for (const Candidate& candidate : candidates) {
        if (Holds(candidate.folder, markerFile)) {
            // The empty error is what makes found() true.
            return {candidate.folder, candidate.origin, {}};
        }
    }
    Result missing;
    missing.error = "no application package (a folder holding " + std::string(markerFile) + ") found";
    if (candidates.empty()) {
        missing.error += ": the executable's own folder is unknown";
        return missing;
    }
    missing.error += "; looked at";
    for (const Candidate& candidate : candidates) {
        // Comparing addresses finds the first entry, so the loop must go by reference; a copy
        // would never match and the list would start with a comma.
        missing.error += (&candidate == &candidates.front() ? " " : ", ") + candidate.folder.string() + " (" +
                         std::string(OriginName(candidate.origin)) + ")";
    }
    return missing;
}

std::string_view PackageLocator::OriginName(Origin origin) {
    switch (origin) {
    case Origin::Chosen:
        return "chosen folder";
    case Origin::BesideExecutable:
        return "beside the executable";
    case Origin::InstalledShare:
        return "installed share folder";
    }
    return "unknown";
}

} // namespace eng
