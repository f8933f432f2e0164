#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// How an asset is found by the name a game asks for. Names compare without regard to ASCII case and
/// with '\' read as '/'. A request names an entry when it equals
///   - the entry's full path ("assets/jsondata/config/config.json"), or
///   - a trailing part of the path that starts after a '/', with or without the file's extension
///     ("config.json", "config", "config/config", "jsondata/config/config.json").
/// The extension is the last '.' and what follows it in the file name ("a.b.json" → "a.b"); a file name
/// that starts with its only '.' has none. An exact full path wins over every other match; otherwise,
/// when several entries match, the first in archive order is taken and the ambiguity is reported.
class AssetNameMatch {
public:
    /// Result of a search.
    struct Found {
        /// Index of the chosen entry.
        std::size_t index = 0;
        /// Number of entries that matched as well as the chosen one (1 when unambiguous).
        std::size_t candidates = 0;
    };

    /// The entry `request` names among `entries`, or none.
    [[nodiscard]] static std::optional<Found> Find(const std::vector<std::string>& entries,
                                                   std::string_view request);
    /// True when `request` names `entry` (exactly or by a trailing part).
    [[nodiscard]] static bool Names(std::string_view entry, std::string_view request);
    /// True when `request` is `entry`'s full path.
    [[nodiscard]] static bool IsExact(std::string_view entry, std::string_view request);
};

} // namespace eng
