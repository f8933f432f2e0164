#pragma once

#include "content/WorkingCopyCipher.h"

#include "engine/bundle/BundleManifest.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

/// Lists what a bundle, a manifest bundle or a whole set folder holds: assets and dependencies. Reads
/// plain bundles and enciphered working copies alike.
class BundleLister {
public:
    /// Deciphers working copies with `cipher`.
    explicit BundleLister(const WorkingCopyCipher& cipher) : _cipher(cipher) {}

    /// The listing of `path`: a folder is read as a set, a file as a bundle (or, when it holds the set's
    /// list, as the list). Empty when it is none of these (logged with the path and the reason).
    [[nodiscard]] std::optional<std::string> Describe(const std::filesystem::path& path) const;

private:
    struct Opened {
        std::vector<std::string> entries;
        std::optional<eng::BundleManifest> list; // set when the bundle is a manifest bundle
        bool enciphered = false;
    };

    [[nodiscard]] std::optional<Opened> Open(const std::filesystem::path& file) const;
    [[nodiscard]] std::optional<std::string> DescribeSet(const std::filesystem::path& folder) const;
    [[nodiscard]] static std::string DescribeBundle(const std::string& name, const Opened& opened,
                                                    const std::vector<std::string>* dependencies);
    [[nodiscard]] static std::string DescribeList(const eng::BundleManifest& list);

    WorkingCopyCipher _cipher;
};

} // namespace tools
