#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Finds the application package folder. A folder chosen by the user is the only place looked at;
/// otherwise "package/" beside the executable (a build folder) comes first, then "../share/glintra" from
/// the executable's folder (an installed program). A folder counts only when it holds the marker file, so
/// an empty or half-removed folder is passed over.
class PackageLocator {
public:
    /// Where a place to look comes from.
    enum class Origin { Chosen, BesideExecutable, InstalledShare };

    /// One place looked at.
    struct Candidate {
        std::filesystem::path folder; // absolute
        Origin origin;
    };

    /// The folder found, or the reason there is none.
    struct Result {
        std::filesystem::path folder; // absolute; empty when none was found
        Origin origin = Origin::Chosen;
        std::string error; // names every place looked at; empty when found
        [[nodiscard]] bool found() const { return error.empty(); }
        /// "folder (origin)", for the log.
        [[nodiscard]] std::string Describe() const;
    };

    /// The places to look at, in order. `chosen` empty: none was chosen. `executable` empty: unknown, so
    /// only a chosen folder can be used.
    [[nodiscard]] static std::vector<Candidate> Candidates(const std::filesystem::path& chosen,
                                                           const std::filesystem::path& executable);
    /// The first candidate that holds `markerFile`.
    [[nodiscard]] static Result Find(const std::filesystem::path& chosen,
                                     const std::filesystem::path& executable, std::string_view markerFile);
    /// "chosen folder", "beside the executable", "installed share folder".
    [[nodiscard]] static std::string_view OriginName(Origin origin);
};

} // namespace eng
