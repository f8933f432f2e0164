/*
 * Finds which archive entry a requested name means. IsExact and Names bring both sides to one
 * spelling with Normalize before comparing, and Find runs them over the list, counting the matches
 * so that its caller can tell when a request is ambiguous. Nothing is cached, so each comparison
 * normalizes both names again.
 */
#include "engine/bundle/AssetNameMatch.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

std::string Normalize(std::string_view name) {
    std::string normal;
    normal.reserve(name.size());
    for (const char c : name) {
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        normal += c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return normal;
}

// The path without its file's extension ("a/b.c.json" → "a/b.c"); unchanged when there is none.
std::string_view WithoutExtension(std::string_view path) {
    const std::size_t fileStart = path.rfind('/') + 1; // npos + 1 == 0
    const std::size_t dot = path.rfind('.');
    // Keeps "a.b/c" whole, as its dot belongs to a folder, and "a/.x", whose file name starts with
    // the dot.
    if (dot == std::string_view::npos || dot <= fileStart) {
        return path;
    }
    return path.substr(0, dot);
}

// True when `part` is `path` or a trailing part of it that starts right after a '/'.
bool IsTrailingPart(std::string_view path, std::string_view part) {
    if (part.empty() || !path.ends_with(part)) {
        return false;
    }
    // "fig.json" ends "a/config.json" but follows an 'n' there, so it does not match.
    return part.size() == path.size() || path[path.size() - part.size() - 1] == '/';
}

} // namespace

bool AssetNameMatch::IsExact(std::string_view entry, std::string_view request) {
    return !request.empty() && Normalize(entry) == Normalize(request);
}

bool AssetNameMatch::Names(std::string_view entry, std::string_view request) {
    const std::string path = Normalize(entry);
    const std::string part = Normalize(request);
    return IsTrailingPart(path, part) || IsTrailingPart(WithoutExtension(path), part);
}

std::optional<AssetNameMatch::Found> AssetNameMatch::Find(const std::vector<std::string>& entries,
                                                          std::string_view request) {
    const auto exact = std::find_if(entries.begin(), entries.end(),
                                    [&](const std::string& entry) { return IsExact(entry, request); });
    std::optional<Found> found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (Names(entries[i], request)) {
            if (!found) {
                found = Found{i, 0};
            }
            ++found->candidates;
        }
    }
    // Reports one candidate even if the request is also a trailing part of other entries.
    if (exact != entries.end()) {
        return Found{static_cast<std::size_t>(exact - entries.begin()), 1};
    }
    return found;
}

} // namespace eng
