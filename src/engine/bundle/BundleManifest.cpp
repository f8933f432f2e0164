/*
 * Builds, parses, writes and queries the list of bundles and their direct dependencies. Names and
 * dependency lists sit in two parallel vectors, so Parse and AddBundle append to both. Each name
 * is checked as it comes in, but whether a dependency is listed can only be settled once the list
 * is complete; Parse therefore asks FirstUnknownDependency at its end and Write at its start. The
 * dependency queries go through Dependencies, which logs an unlisted name.
 */
#include "engine/bundle/BundleManifest.h"

#include "engine/bundle/ContentBundle.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <deque>

namespace eng {

namespace {

constexpr const char* kBundleManifestModule = "eng.BundleManifest";
constexpr std::string_view kBundlePrefix = "bundle:";
constexpr std::string_view kDependencyPrefix = "- ";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Splits into lines, dropping a '\r' before each '\n'.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // For the last line without a '\n', find returns npos and the minimum makes it the rest of
        // the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // Steps over the '\n' too, but never past the end. "a\n" gives one line, not a second
        // empty one.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

} // namespace

bool BundleManifest::IsValidName(std::string_view name) {
    const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == '-';
    });
    // all_of is true for an empty name, so that needs its own test. "." and ".." consist of
    // allowed characters but mean directories.
    return allowed && !name.empty() && name != "." && name != "..";
}

std::optional<BundleManifest> BundleManifest::Parse(std::string_view text) {
    BundleManifest manifest;
    bool sawHeader = false;
    int lineNumber = 0;
    // Captures `lineNumber` by reference, so a message carries the line reached at the time of the
    // call.
    const auto fail = [&](const std::string& why) {
        Log::Error(kBundleManifestModule,
                   "bad bundle manifest, line " + std::to_string(lineNumber) + ": " + why);
        return std::nullopt;
    };
    for (const std::string_view rawLine : Lines(text)) {
        ++lineNumber;
        const std::string_view line = Trim(rawLine);
        // Skipped lines have already been counted, so reported numbers match the text. They may
        // also stand before the header.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!sawHeader) {
            if (line != kHeader) {
                return fail(std::string("expected the header \"") + kHeader + "\"");
            }
            sawHeader = true;
        } else if (line.starts_with(kBundlePrefix)) {
            const std::string name(Trim(line.substr(kBundlePrefix.size())));
            if (!IsValidName(name) || manifest.Contains(name)) {
                return fail("bundle \"" + name + "\" is invalid or repeated");
            }
            manifest._names.push_back(name);
            // Keeps the two vectors in step and gives the dependency lines that follow a list to
            // go into, even if none come.
            manifest._dependencies.emplace_back();
        } else if (line.starts_with(kDependencyPrefix)) {
            if (manifest._names.empty()) {
                return fail("a dependency before any bundle");
            }
            const std::string dependency(Trim(line.substr(kDependencyPrefix.size())));
            std::vector<std::string>& dependencies = manifest._dependencies.back();
            // A dependency not listed so far is accepted here, since its bundle may come further
            // down.
            if (!IsValidName(dependency) || dependency == manifest._names.back() ||
                ::eng::Contains(dependencies, dependency)) {
                return fail("dependency \"" + dependency + "\" of " + manifest._names.back() +
                            " is invalid, repeated or the bundle itself");
            }
            dependencies.push_back(dependency);
        } else {
            return fail("unexpected line \"" + std::string(line) + "\"");
        }
    }
    if (!sawHeader) {
        return fail("the text is empty");
    }
    // The whole text has been read by now, so this message carries the number of the last line;
    // the bundle and dependency in it show where to look.
    if (const std::string unknown = manifest.FirstUnknownDependency(); !unknown.empty()) {
        return fail("unknown dependency " + unknown);
    }
    return manifest;
}

std::optional<BundleManifest> BundleManifest::FromBundle(ContentBundle& bundle) {
    const TextAssetPtr asset = bundle.LoadText(kAssetName);
    if (!asset) {
        return std::nullopt; // LoadText logged it
    }
    // Parse copies the names into its own strings, so the manifest does not need the asset
    // afterwards.
    return Parse(asset->Text());
}

bool BundleManifest::AddBundle(const std::string& name, const std::vector<std::string>& directDependencies) {
    bool valid = IsValidName(name) && !Contains(name);
    // Looks for a repeat only among the entries before `i`: for {a, b, a}, the search at i = 2
    // covers a and b, finds a and refuses the list. Getting as far as `earlier` means there is no
    // repeat.
    for (std::size_t i = 0; valid && i < directDependencies.size(); ++i) {
        const std::string& dependency = directDependencies[i];
        const auto earlier = directDependencies.begin() + static_cast<std::ptrdiff_t>(i);
        valid = IsValidName(dependency) && dependency != name &&
                std::find(directDependencies.begin(), earlier, dependency) == earlier;
    }
    // Nothing has been added yet, so a refused call leaves the manifest as it was.
    if (!valid) {
        Log::Error(kBundleManifestModule,
                   "cannot add bundle \"" + name + "\": invalid or repeated name or dependency");
        return false;
    }
    _names.push_back(name);
    _dependencies.push_back(directDependencies);
    return true;
}

std::string BundleManifest::Write() const {
    // Parse would refuse a text with an unknown dependency, so none is written.
    if (const std::string unknown = FirstUnknownDependency(); !unknown.empty()) {
        Log::Error(kBundleManifestModule, "cannot write the manifest: unknown dependency " + unknown);
        return {};
    }
    std::string text = std::string(kHeader) + "\n";
    for (std::size_t i = 0; i < _names.size(); ++i) {
        // The bundle prefix has no space of its own, while the dependency prefix includes one:
        // "bundle: level", then "  - config".
        text += std::string(kBundlePrefix) + " " + _names[i] + "\n";
        for (const std::string& dependency : _dependencies[i]) {
            text += "  " + std::string(kDependencyPrefix) + dependency + "\n";
        }
    }
    return text;
}

bool BundleManifest::Contains(std::string_view name) const {
    // Inside the class, a plain `Contains` finds this member and hides the free function, hence
    // the qualified name.
    return ::eng::Contains(_names, name);
}

const std::vector<std::string>* BundleManifest::Dependencies(std::string_view name) const {
    const auto found = std::find(_names.begin(), _names.end(), name);
    if (found == _names.end()) {
        Log::Error(kBundleManifestModule, "no bundle \"" + std::string(name) + "\" in the manifest");
        return nullptr;
    }
    // Points into `_dependencies`, so it must not be kept across AddBundle, which can move the
    // lists.
    return &_dependencies[static_cast<std::size_t>(found - _names.begin())];
}

std::vector<std::string> BundleManifest::GetDirectDependencies(std::string_view name) const {
    const std::vector<std::string>* dependencies = Dependencies(name);
    return dependencies != nullptr ? *dependencies : std::vector<std::string>{};
}

std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view name) const {
    std::vector<std::string> all;
    const std::vector<std::string>* direct = Dependencies(name);
    if (direct == nullptr) {
        return all;
    }
    // Lists wait in the order their bundles were found, which puts nearer bundles first. With a ->
    // b, c; b -> d; c -> a, the query for a gives b, c, d.
    std::deque<const std::vector<std::string>*> pending{direct};
    while (!pending.empty()) {
        for (const std::string& dependency : *pending.front()) {
            // Passing over names already seen is also what ends the walk when there is a cycle.
            if (dependency == name || ::eng::Contains(all, dependency)) {
                continue;
            }
            all.push_back(dependency);
            // AddBundle accepts dependencies that are not listed yet. Such a name stays in the
            // result, but there is no list to follow.
            if (const std::vector<std::string>* next = Dependencies(dependency)) {
                pending.push_back(next);
            }
        }
        pending.pop_front();
    }
    return all;
}

std::string BundleManifest::FirstUnknownDependency() const {
    for (std::size_t i = 0; i < _names.size(); ++i) {
        for (const std::string& dependency : _dependencies[i]) {
            if (!Contains(dependency)) {
                return _names[i] + " -> " + dependency;
            }
        }
    }
    return {};
}

} // namespace eng
