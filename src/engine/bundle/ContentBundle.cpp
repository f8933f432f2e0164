/*
 * Loads text assets by name from a zip archive, at once or on a worker. The archive, its entry
 * names and weak references to the texts handed out live in a Shared object guarded by its mutex,
 * which queued loads keep alive beyond the bundle itself. LoadText and LoadTextAsync both go
 * through Load, which finds the entry with AssetNameMatch and reads it. Unload closes the archive
 * and clears the lists, after which Load fails with a message.
 */
#include "engine/bundle/ContentBundle.h"

#include "engine/bundle/AssetNameMatch.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr const char* kContentBundleModule = "eng.ContentBundle";
}

std::unique_ptr<ContentBundle> ContentBundle::LoadFromFile(const std::filesystem::path& path) {
    ZipArchive archive;
    std::string error;
    if (!archive.OpenFile(path, error)) {
        Log::Error(kContentBundleModule, "cannot open the bundle " + path.string() + ": " + error);
        return nullptr;
    }
    return std::unique_ptr<ContentBundle>(new ContentBundle(path.filename().string(), std::move(archive)));
}

std::unique_ptr<ContentBundle> ContentBundle::LoadFromMemory(std::vector<std::uint8_t> bytes,
                                                             std::string name) {
    ZipArchive archive;
    std::string error;
    if (!archive.OpenMemory(std::move(bytes), error)) {
        Log::Error(kContentBundleModule, "cannot open the bundle " + name + " from memory: " + error);
        return nullptr;
    }
    return std::unique_ptr<ContentBundle>(new ContentBundle(std::move(name), std::move(archive)));
}

ContentBundle::ContentBundle(std::string name, ZipArchive archive)
    : _name(std::move(name)), _shared(std::make_shared<Shared>()) {
    _shared->archive = std::move(archive);
    _shared->names = _shared->archive.EntryNames();
}

ContentBundle::~ContentBundle() {
    // Passing false leaves texts already handed out untouched, so they remain usable after the
    // bundle is gone.
    Unload(false);
}

bool ContentBundle::IsLoaded() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->archive.IsOpen();
}

std::vector<std::string> ContentBundle::AssetNames() const {
    std::lock_guard lock(_shared->mutex);
    // The copy is made while the lock is held, so a later Unload does not change the caller's
    // list.
    return _shared->names;
}

bool ContentBundle::Contains(std::string_view name) const {
    std::lock_guard lock(_shared->mutex);
    return AssetNameMatch::Find(_shared->names, name).has_value();
}

TextAssetPtr ContentBundle::LoadText(std::string_view name) {
    std::string error;
    TextAssetPtr asset = Load(*_shared, _name, std::string(name), error);
    if (!asset) {
        Log::Error(kContentBundleModule, error);
    }
    return asset;
}

TextAssetOperationPtr ContentBundle::LoadTextAsync(std::string_view name, RequestWorker& worker) {
    auto operation = std::make_shared<TextAssetOperation>();
    // The job captures the shared state and copies of both names, not `this` or the caller's view,
    // so the bundle may be destroyed before the job runs. The load then fails as unloaded.
    worker.Post(
        [operation, shared = _shared, bundleName = _name, request = std::string(name)] {
            operation->asset = Load(*shared, bundleName, request, operation->error);
            if (!operation->asset) {
                Log::Error(kContentBundleModule, operation->error);
            }
            // Comes last, so that the asset or error is in place once the operation counts as
            // finished.
            operation->Finish();
        },
        [operation] {
            operation->error = RequestWorker::kAbandonedMessage;
            operation->Finish();
        });
    return operation;
}

TextAssetPtr ContentBundle::Load(Shared& shared, const std::string& bundleName, const std::string& request,
                                 std::string& error) {
    // Held through both lookup and read, so Unload on another thread cannot close the archive in
    // between. Loads from one bundle therefore run one at a time.
    std::lock_guard lock(shared.mutex);
    if (!shared.archive.IsOpen()) {
        error = "bundle " + bundleName + " is unloaded; cannot load \"" + request + "\"";
        return nullptr;
    }
    const auto found = AssetNameMatch::Find(shared.names, request);
    if (!found) {
        error = "bundle " + bundleName + " has no asset \"" + request + "\"";
        return nullptr;
    }
    const std::string& path = shared.names[found->index];
    if (found->candidates > 1) {
        Log::Warning(kContentBundleModule, "\"" + request + "\" names " + std::to_string(found->candidates) +
                                               " assets of bundle " + bundleName + "; taking " + path);
    }
    std::string readError;
    std::optional<std::string> text = shared.archive.Read(path, kMaxAssetSize, readError);
    if (!text) {
        error = "cannot read " + path + " from bundle " + bundleName + ": " + readError;
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>(path, std::move(*text));
    // Clears out references to texts that no longer exist, so the list does not grow with every
    // load ever made.
    std::erase_if(shared.loaded, [](const std::weak_ptr<TextAsset>& held) { return held.expired(); });
    // Held weakly, so the bundle does not keep the text alive. Loading a name twice makes two
    // separate assets.
    shared.loaded.push_back(asset);
    return asset;
}

void ContentBundle::Unload(bool unloadLoadedObjects) {
    std::vector<std::weak_ptr<TextAsset>> loaded;
    {
        std::lock_guard lock(_shared->mutex);
        _shared->archive.Close();
        _shared->names.clear();
        // Takes the list out under the lock, so the assets are unloaded below without holding the
        // mutex.
        loaded.swap(_shared->loaded);
    }
    if (!unloadLoadedObjects) {
        return;
    }
    for (const std::weak_ptr<TextAsset>& held : loaded) {
        // lock() gives null for a text its holders have already released.
        if (const TextAssetPtr asset = held.lock()) {
            asset->Unload();
        }
    }
}

} // namespace eng
