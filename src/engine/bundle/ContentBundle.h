#pragma once

#include "engine/bundle/TextAsset.h"
#include "engine/bundle/TextAssetOperation.h"
#include "engine/bundle/ZipArchive.h"
#include "engine/net/RequestWorker.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A content bundle: a zip archive of assets, opened from a file or from memory, handing out text assets
/// by name (the rule is AssetNameMatch's). Loads may run on the request worker; the archive is shared
/// with them under a lock, so the bundle may be unloaded or destroyed while they run.
class ContentBundle {
public:
    /// Largest asset the bundle will load, in bytes.
    static constexpr std::uint64_t kMaxAssetSize = 256ull * 1024 * 1024;

    /// Opens the archive file at `path`; null (logged) when it is missing or not a readable archive.
    [[nodiscard]] static std::unique_ptr<ContentBundle> LoadFromFile(const std::filesystem::path& path);
    /// Opens an archive from `bytes`, which the bundle keeps; `name` labels it in logs. Null (logged) when
    /// the bytes are not a readable archive.
    [[nodiscard]] static std::unique_ptr<ContentBundle> LoadFromMemory(std::vector<std::uint8_t> bytes,
                                                                       std::string name);
    /// Closes the archive; assets already handed out stay loaded.
    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    /// The label of the bundle in logs (its file name, or the name given).
    [[nodiscard]] const std::string& Name() const { return _name; }
    /// False after Unload.
    [[nodiscard]] bool IsLoaded() const;
    /// Full paths of all assets, in archive order; empty after Unload.
    [[nodiscard]] std::vector<std::string> AssetNames() const;
    /// True when `name` names one of the assets.
    [[nodiscard]] bool Contains(std::string_view name) const;

    /// Loads the text asset `name`; null (logged) when there is none or it cannot be read.
    [[nodiscard]] TextAssetPtr LoadText(std::string_view name);
    /// Loads the text asset `name` on `worker`; the operation carries the asset or the error (logged).
    [[nodiscard]] TextAssetOperationPtr LoadTextAsync(std::string_view name,
                                                      RequestWorker& worker = RequestWorker::Default());

    /// Closes the archive. With `unloadLoadedObjects` every asset loaded from it is unloaded too;
    /// without, they stay usable. Loads still running fail. Safe to repeat.
    void Unload(bool unloadLoadedObjects);

private:
    // What the bundle shares with loads running on the worker.
    struct Shared {
        std::mutex mutex;
        ZipArchive archive;
        std::vector<std::string> names;
        std::vector<std::weak_ptr<TextAsset>> loaded;
    };

    ContentBundle(std::string name, ZipArchive archive);
    static TextAssetPtr Load(Shared& shared, const std::string& bundleName, const std::string& request,
                             std::string& error);

    std::string _name;
    std::shared_ptr<Shared> _shared;
};

} // namespace eng
