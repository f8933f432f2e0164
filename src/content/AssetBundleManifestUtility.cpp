/*
 * Writes and strictly reads the small text that accompanies a bundle, and checks a bundle against
 * it. The text holds a version line, a CRC, the asset paths and the dependencies, each in one
 * accepted spelling. `Mismatch` ties the parts together: it parses the text, compares CRC and
 * dependencies, then opens the archive and compares its entries. The path helpers define which
 * paths may be written and how a path yields its asset name and folder. Failures come back as text
 * or an empty result.
 */
#include "content/AssetBundleManifestUtility.h"

#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace {

constexpr std::string_view kVersionLine = "ManifestFileVersion: 0";
constexpr std::string_view kCrcPrefix = "CRC: ";
constexpr std::string_view kAssetsLine = "Assets:";
constexpr std::string_view kDependenciesLine = "Dependencies:";
constexpr std::string_view kNoDependenciesLine = "Dependencies: []";
constexpr std::string_view kItemPrefix = "- ";

// The lines of a text that ends with a line break; none when the last line is not ended.
std::optional<std::vector<std::string_view>> Lines(std::string_view text) {
    // Required so that the search below finds a break for every line: "a\nb\n" gives "a" and "b",
    // while "a\nb" and an empty text are refused. The resulting views point into `text`, which
    // must outlive them. A "\r" stays in its line, so a text with Windows line breaks fails at the
    // version line.
    if (!text.ends_with('\n')) {
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The CRC of a "CRC: N" line written as std::to_string writes it; none otherwise.
std::optional<std::uint32_t> CrcOf(std::string_view line) {
    if (!line.starts_with(kCrcPrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = line.substr(kCrcPrefix.size());
    std::uint32_t crc = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), crc);
    const bool leadingZero = digits.size() > 1 && digits.front() == '0';
    // `from_chars` stops quietly at the first non-digit, so "12x" is caught by the `end` check;
    // "4294967296" no longer fits 32 bits and sets `error`. "007" is refused but a lone "0"
    // passes.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || leadingZero) {
        return std::nullopt;
    }
    return crc;
}

// The item of a "- item" line; empty when the line is not one.
std::string_view ItemOf(std::string_view line) {
    // A bare "- " gives an empty view too, which `IsWritablePath` refuses like a line without the
    // prefix.
    return line.starts_with(kItemPrefix) ? line.substr(kItemPrefix.size()) : std::string_view();
}

std::string LineError(std::size_t index, const std::string& what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return "[" + text + "]";
}

// Why the archive's entries are not the assets the manifest text lists for the bundle; empty when they are.
std::string AssetDisagreement(const std::string& bundleName, const std::vector<std::string>& entries,
                              const AssetBundleManifestUtility::Contents& contents) {
    // The comparison is ordered: the same paths in another sequence count as a disagreement.
    if (entries != contents.assets) {
        return "it holds " + Joined(entries) + " but its manifest text lists " + Joined(contents.assets);
    }
    std::vector<std::string> names;
    for (const std::string& entry : entries) {
        if (!AssetBundleManifestUtility::IsInBundleFolder(entry, bundleName)) {
            return entry + " lies outside the bundle's folder " + bundleName;
        }
        names.push_back(AssetBundleManifestUtility::AssetName(entry));
    }
    // Sorting brings equal names together for `adjacent_find`. Distinct paths can still clash,
    // because names drop the extension: "data/item.json" and "data/item.wav" are both "item".
    std::sort(names.begin(), names.end());
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end()) {
        return "it holds two assets named " + *twice;
    }
    return {};
}

} // namespace

// CRC 7 with the one asset "data/a.json" and no dependency gives the lines "ManifestFileVersion:
// 0", "CRC: 7", "Assets:", "- data/a.json" and "Dependencies: []". Names are written as given, so
// `Parse` reads the text back only if the paths pass `IsWritablePath` and the dependencies
// `IsValidName`.
std::string AssetBundleManifestUtility::Write(const Contents& contents_) {
    std::string text = std::string(kVersionLine) + "\n" + std::string(kCrcPrefix) +
                       std::to_string(contents_.crc) + "\n" + std::string(kAssetsLine) + "\n";
    for (const std::string& path : contents_.assets) {
        text += std::string(kItemPrefix) + path + "\n";
    }
    if (contents_.dependencies.empty()) {
        return text + std::string(kNoDependenciesLine) + "\n";
    }
    text += std::string(kDependenciesLine) + "\n";
    for (const std::string& dependency : contents_.dependencies) {
        text += std::string(kItemPrefix) + dependency + "\n";
    }
    return text;
}

std::optional<AssetBundleManifestUtility::Contents>
AssetBundleManifestUtility::Parse(std::string_view strText_, std::string& strError_) {
    const std::optional<std::vector<std::string_view>> lines = Lines(strText_);
    if (!lines) {
        strError_ = "the text does not end with a line break";
        return std::nullopt;
    }
    const std::vector<std::string_view>& line = *lines;
    const std::optional<std::uint32_t> crc = line.size() > 1 ? CrcOf(line[1]) : std::nullopt;
    // Four lines are the least a valid text has: the three checked here and a dependencies line.
    // The size test comes first, so the indexing after it stays in range.
    if (line.size() < 4 || line[0] != kVersionLine || !crc || line[2] != kAssetsLine) {
        strError_ = "the text does not start with the version, \"CRC: N\" and \"Assets:\" lines";
        return std::nullopt;
    }
    Contents contents;
    contents.crc = *crc;
    std::size_t at = 3;
    for (; at < line.size() && line[at].starts_with(kItemPrefix); ++at) {
        const std::string_view path = ItemOf(line[at]);
        if (!IsWritablePath(path)) {
            strError_ = LineError(at, "not an asset path");
            return std::nullopt;
        }
        contents.assets.emplace_back(path);
    }
    // Reached at once when the bundle lists no assets. The end test must precede the access to
    // `line[at]`.
    if (at == line.size() || (line[at] != kDependenciesLine && line[at] != kNoDependenciesLine)) {
        strError_ = LineError(at, "expected an asset or the \"Dependencies:\" line");
        return std::nullopt;
    }
    const bool listed = line[at] == kDependenciesLine;
    // One loop serves both forms: after "Dependencies: []" the first further line is an error,
    // after "Dependencies:" each line must be a valid item.
    for (++at; at < line.size(); ++at) {
        const std::string_view name = ItemOf(line[at]);
        if (!listed || !eng::BundleManifest::IsValidName(name)) {
            strError_ =
                LineError(at, listed ? "not a bundle name" : "nothing may follow \"Dependencies: []\"");
            return std::nullopt;
        }
        contents.dependencies.emplace_back(name);
    }
    // An empty list has to use the "[]" form, as `Write` does, so the same contents have only one
    // spelling.
    if (listed && contents.dependencies.empty()) {
        strError_ = "\"Dependencies:\" lists no bundle";
        return std::nullopt;
    }
    return contents;
}

// Returns the first disagreement found, or an empty string when bundle, text and set agree.
std::string AssetBundleManifestUtility::Mismatch(const std::string& strAssetBundleName_,
                                                 std::vector<std::uint8_t> bundle_,
                                                 std::string_view strManifestText_,
                                                 const std::vector<std::string>& dependencies_) {
    std::string error;
    const std::optional<Contents> contents = Parse(strManifestText_, error);
    if (!contents) {
        return "its manifest text is damaged (" + error + ")";
    }
    // Computed before the bytes are moved into the archive further down; afterwards `bundle_` no
    // longer holds them.
    const std::uint32_t crc = Crc(bundle_);
    if (crc != contents->crc) {
        return "its CRC is " + std::to_string(crc) + " but its manifest text says " +
               std::to_string(contents->crc);
    }
    if (contents->dependencies != dependencies_) {
        return "its manifest text names the dependencies " + Joined(contents->dependencies) +
               " but the set lists " + Joined(dependencies_);
    }
    eng::ZipArchive archive;
    if (!archive.OpenMemory(std::move(bundle_), error)) {
        return "it is not a readable bundle: " + error;
    }
    return AssetDisagreement(strAssetBundleName_, archive.EntryNames(), *contents);
}

bool AssetBundleManifestUtility::IsWritablePath(std::string_view strPath_) {
    return !strPath_.empty() && std::none_of(strPath_.begin(), strPath_.end(), [](char c) {
        // The cast matters where `char` is signed: bytes from 0x80 up, as in UTF-8 names, would
        // otherwise be negative and count as control characters. Spaces and line breaks are
        // refused, which keeps each path on one line of the text.
        return c == '?' || static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
    });
}

std::uint32_t AssetBundleManifestUtility::Crc(std::span<const std::uint8_t> bytes_) {
    // zlib takes at most a uInt at a time.
    uLong crc = crc32(0L, Z_NULL, 0);
    constexpr std::size_t kChunk = std::numeric_limits<uInt>::max();
    for (std::size_t at = 0; at < bytes_.size(); at += kChunk) {
        // Each call continues from the previous value, so the pieces give the same CRC as one
        // pass. With a 32-bit `uInt`, 5368709120 bytes go in as 4294967295 and then 1073741825;
        // casting the full size would silently drop the upper bits. No bytes give 0.
        crc = crc32(crc, bytes_.data() + at, static_cast<uInt>(std::min(kChunk, bytes_.size() - at)));
    }
    return static_cast<std::uint32_t>(crc);
}

std::string AssetBundleManifestUtility::AssetName(std::string_view strAssetPath_) {
    const std::size_t slash = strAssetPath_.rfind('/');
    const std::string_view file =
        slash == std::string_view::npos ? strAssetPath_ : strAssetPath_.substr(slash + 1);
    // Cuts at the first dot, not the last: "data/level.v2.json" becomes "level". A file name
    // without a dot is kept whole.
    return std::string(file.substr(0, file.find('.')));
}

bool AssetBundleManifestUtility::IsInBundleFolder(std::string_view strAssetPath_,
                                                  std::string_view strAssetBundleName_) {
    const std::size_t slash = strAssetPath_.rfind('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const std::string_view folder = strAssetPath_.substr(0, slash);
    const std::size_t parent = folder.rfind('/');
    // Only the folder directly above the file counts: "x/data/item.json" and "data/item.json" are
    // in "data", "data/x/item.json" is not. The compared part never contains a slash, so a bundle
    // name with one cannot match.
    return (parent == std::string_view::npos ? folder : folder.substr(parent + 1)) == strAssetBundleName_;
}

bool AssetBundleManifestUtility::IsValid(std::string_view strAssetFullPathLine) {
    static constexpr std::array<std::string_view, 5> kLoadedKinds{".prefab", ".ogg", ".wav", ".otf", ".json"};
    if (strAssetFullPathLine.empty()) {
        return false;
    }
    for (const std::string_view kind : kLoadedKinds) {
        // Matches anywhere in the line and by exact case, so a leading "- " does no harm, while
        // ".JSON" is not recognised.
        if (strAssetFullPathLine.find(kind) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}
