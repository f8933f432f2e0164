#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ContentBundle;

/// The list of a bundle set: every bundle's name and its direct dependencies. Kept as the text asset
/// "assetbundlemanifest" of the set's manifest bundle, in this form:
///
///     glintra-bundle-manifest 1
///     bundle: config
///     bundle: level
///       - config
///
/// The first line is the header. "bundle: NAME" starts a bundle; each "- NAME" line below it names one
/// direct dependency (the writer indents these by two spaces; indentation is not required). Blank lines and
/// lines starting with '#' are ignored; "\r\n" line ends are accepted. Names are case-sensitive, made of
/// letters, digits, '.', '_' and '-' (usable as file names), and not "." or "..". Every dependency must be a
/// listed bundle other than itself; cycles are allowed.
class BundleManifest {
public:
    /// Asset name of the manifest text in the manifest bundle.
    static constexpr const char* kAssetName = "assetbundlemanifest";
    /// First line of the text.
    static constexpr const char* kHeader = "glintra-bundle-manifest 1";

    /// Parses the text; none (logged with the line number) when it is not a valid manifest.
    [[nodiscard]] static std::optional<BundleManifest> Parse(std::string_view text);
    /// Reads and parses the manifest asset of a manifest bundle; none (logged) when absent or invalid.
    [[nodiscard]] static std::optional<BundleManifest> FromBundle(ContentBundle& bundle);
    /// True for a name a bundle may have.
    [[nodiscard]] static bool IsValidName(std::string_view name);

    /// Adds a bundle with its direct dependencies (which may be added later); false (logged) for an
    /// invalid or repeated name, or a dependency that is invalid, repeated or the bundle itself.
    bool AddBundle(const std::string& name, const std::vector<std::string>& directDependencies);
    /// The text form; empty (logged) when a dependency names no listed bundle.
    [[nodiscard]] std::string Write() const;

    /// Every bundle name, in the order listed.
    [[nodiscard]] const std::vector<std::string>& AllBundles() const { return _names; }
    /// True when `name` is listed.
    [[nodiscard]] bool Contains(std::string_view name) const;
    /// The bundles `name` needs directly, in the order listed; empty (logged) for an unlisted name.
    [[nodiscard]] std::vector<std::string> GetDirectDependencies(std::string_view name) const;
    /// Every bundle `name` needs directly or through others, nearest first (breadth-first, each once,
    /// never `name` itself); empty (logged) for an unlisted name.
    [[nodiscard]] std::vector<std::string> GetAllDependencies(std::string_view name) const;

private:
    [[nodiscard]] const std::vector<std::string>* Dependencies(std::string_view name) const;
    /// The first dependency that names no listed bundle, as "bundle -> dependency"; empty when none.
    [[nodiscard]] std::string FirstUnknownDependency() const;

    std::vector<std::string> _names;
    std::vector<std::vector<std::string>> _dependencies; // parallel to _names
};

} // namespace eng
