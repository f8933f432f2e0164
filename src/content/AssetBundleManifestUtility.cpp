#include "content/AssetBundleManifestUtility.h"

#include <array>

namespace {

constexpr std::string_view kAssets = "Assets:";
constexpr std::string_view kDependencies = "\nDependencies:";

// The end of the first "Assets:" that a line break follows, or npos.
std::size_t AssetListStart(std::string_view text) {
    for (std::size_t at = text.find(kAssets); at != std::string_view::npos; at = text.find(kAssets, at + 1)) {
        const std::string_view rest = text.substr(at + kAssets.size());
        if (rest.starts_with("\n")) {
            return at + kAssets.size() + 1;
        }
        if (rest.starts_with("\r\n")) {
            return at + kAssets.size() + 2;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::string AssetBundleManifestUtility::GetMinimal(std::string_view strStreamInfo_) {
    const std::size_t start = AssetListStart(strStreamInfo_);
    const std::size_t end = strStreamInfo_.find(kDependencies);
    if (start == std::string_view::npos || end == std::string_view::npos || end + 1 < start) {
        return "";
    }
    // The line break before "Dependencies:" may be the one that ends "Assets:" (an empty list).
    const std::string_view list =
        end < start ? std::string_view() : strStreamInfo_.substr(start, end - start);
    std::string minimal;
    minimal.reserve(list.size());
    for (std::size_t at = 0; at < list.size(); ++at) {
        if (list.compare(at, 2, "- ") == 0) {
            minimal += '?';
            ++at;
        } else if (list[at] != '\n' && list[at] != '\r' && list[at] != ' ') {
            minimal += list[at];
        }
    }
    return minimal;
}

bool AssetBundleManifestUtility::IsValid(std::string_view strAssetFullPathLine) {
    static constexpr std::array<std::string_view, 5> kLoadedKinds{".prefab", ".ogg", ".wav", ".otf", ".json"};
    if (strAssetFullPathLine.empty()) {
        return false;
    }
    for (const std::string_view kind : kLoadedKinds) {
        if (strAssetFullPathLine.find(kind) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}
