/*
 * Turns a bundle file, a set's list or a whole set folder into a readable listing. Describe picks
 * the case: a folder goes to DescribeSet, which opens each bundle the list names, while a file
 * goes through Open, which tries it as a plain archive and then as an enciphered one. Entries come
 * from the archive itself, but dependencies come only from a set's list, so a bundle on its own
 * needs that list beside it.
 */
#include "tools/content/BundleLister.h"

#include "tools/content/BundleSetBuilder.h"
#include "tools/content/BundleSetFolder.h"
#include "tools/content/InputFile.h"

#include "engine/bundle/ContentBundle.h"
#include "engine/bundle/ZipArchive.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace tools {

namespace {

constexpr const char* kBundleListerModule = "tools.BundleLister";

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "none" : text;
}

} // namespace

std::optional<std::string> BundleLister::Describe(const std::filesystem::path& path) const {
    std::error_code error;
    // The overload with an error code does not throw: a path that does not exist counts as no
    // folder and goes on to Open.
    if (std::filesystem::is_directory(path, error)) {
        return DescribeSet(path);
    }
    const std::optional<Opened> opened = Open(path);
    if (!opened) {
        return std::nullopt;
    }
    if (opened->list) {
        return "bundle set list " + path.string() + "\n" + DescribeList(*opened->list);
    }
    // Dependencies come from the set's list beside the bundle, when there is one.
    const std::string name = path.filename().string();
    const std::filesystem::path beside = path.parent_path() / BundleSetBuilder::kManifestBundle;
    std::optional<Opened> set;
    // Tested first, so a bundle without a list beside it is an ordinary case and not a failed
    // read. A list that is there but does not open does not stop the listing either; the
    // dependencies are then given as unknown.
    if (std::filesystem::is_regular_file(beside, error)) {
        set = Open(beside);
    }
    if (set && set->list && set->list->Contains(name)) {
        const std::vector<std::string> dependencies = set->list->GetDirectDependencies(name);
        return DescribeBundle(name, *opened, &dependencies);
    }
    return DescribeBundle(name, *opened, nullptr);
}

std::optional<BundleLister::Opened> BundleLister::Open(const std::filesystem::path& file) const {
    std::optional<std::vector<std::uint8_t>> bytes = InputFile::Read(file, InputFile::kMaxBundleSize);
    if (!bytes) {
        return std::nullopt;
    }
    std::string error;
    Opened opened;
    eng::ZipArchive archive;
    // The bytes are not moved here, because Decrypt needs them again if this attempt fails.
    if (!archive.OpenMemory(*bytes, error)) {
        std::string cipherError;
        std::optional<std::vector<std::uint8_t>> plain = _cipher.Decrypt(*bytes, cipherError);
        // `cipherError` ends up with the reason of whichever step failed, deciphering or opening
        // the result, while `error` still holds the reason from the plain attempt. The message
        // gives both.
        if (!plain || !archive.OpenMemory(std::move(*plain), cipherError)) {
            eng::Log::Error(kBundleListerModule, file.string() + ": neither a bundle (" + error +
                                                     ") nor a working copy of one (" + cipherError + ")");
            return std::nullopt;
        }
        opened.enciphered = true;
    }
    opened.entries = archive.EntryNames();
    // The presence of this entry is what makes a file a manifest bundle. If it is there but cannot
    // be read or parsed, the whole file is refused rather than listed as an ordinary bundle.
    if (std::find(opened.entries.begin(), opened.entries.end(), eng::BundleManifest::kAssetName) !=
        opened.entries.end()) {
        const std::optional<std::string> text =
            archive.Read(eng::BundleManifest::kAssetName, eng::ContentBundle::kMaxAssetSize, error);
        opened.list = text ? eng::BundleManifest::Parse(*text) : std::nullopt;
        if (!opened.list) {
            eng::Log::Error(kBundleListerModule, file.string() + ": its bundle list is unreadable");
            return std::nullopt;
        }
    }
    return opened;
}

std::optional<std::string> BundleLister::DescribeSet(const std::filesystem::path& folder) const {
    const std::optional<eng::BundleManifest> list = BundleSetFolder::ReadList(folder);
    if (!list) {
        return std::nullopt;
    }
    std::string text =
        "bundle set " + folder.string() + ": " + std::to_string(list->AllBundles().size()) + " bundles\n";
    for (const std::string& name : list->AllBundles()) {
        const std::optional<Opened> opened = Open(folder / name);
        if (!opened) {
            // One bundle that cannot be opened drops the listing of the whole set; there is no
            // partial result.
            return std::nullopt;
        }
        const std::vector<std::string> dependencies = list->GetDirectDependencies(name);
        text += DescribeBundle(name, *opened, &dependencies);
    }
    return text;
}

// A null `dependencies` differs from an empty one: null prints "unknown (no set list beside it)",
// an empty list prints "none".
std::string BundleLister::DescribeBundle(const std::string& name, const Opened& opened,
                                         const std::vector<std::string>* dependencies) {
    std::string text = "bundle " + name + (opened.enciphered ? " (working copy, enciphered)" : "") + "\n";
    for (const std::string& entry : opened.entries) {
        text += "  - " + entry + "\n";
    }
    text += "  dependencies: " +
            (dependencies ? Joined(*dependencies) : std::string("unknown (no set list beside it)")) + "\n";
    return text;
}

std::string BundleLister::DescribeList(const eng::BundleManifest& list) {
    std::string text;
    for (const std::string& name : list.AllBundles()) {
        text += name + "\n  dependencies: " + Joined(list.GetDirectDependencies(name)) + "\n";
    }
    return text;
}

} // namespace tools
