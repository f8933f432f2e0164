/*
 * Brings the local working copy of the JSON data bundles up to date at start and maps asset names
 * to bundles. After Initialize, SaveAndCheckAssetBundle runs the steps in order: copy the package
 * if the stored application version differs, make the records and download what is missing, then
 * map the names and repair from the package if needed. Bundles and their manifest texts are stored
 * enciphered, while the platform manifest stays plain. Steps report trouble through Fail, and the
 * next step starts only while the failure text is empty. The download list links the last two
 * steps: whatever is still in it after the download triggers the repair.
 */
#include "content/AssetBundleLoaderJsonData.h"

#include "content/AssetBundleData.h"
#include "content/AssetBundleManifestUtility.h"
#include "content/AssetBundleUtility.h"
#include "content/BinaryFile.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/bundle/ZipArchive.h"
#include "engine/net/PackageFileRequest.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/PreferenceStore.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/Utility.h"

#include <algorithm>

namespace {

// Empty parts are kept, so n separators give n + 1 parts: "a//b" split at '/' gives "a", "" and
// "b", and an empty text gives one empty part.
std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Opens the archive only to see whether it can be opened, then discards it. The bytes come by
// value because the archive takes them over; a caller that still needs its bytes passes a copy.
bool IsReadableBundle(std::vector<std::uint8_t> bytes, std::string& error) {
    eng::ZipArchive archive;
    return archive.OpenMemory(std::move(bytes), error);
}

bool IsServerAddress(const std::string& url) {
    const std::string scheme = eng::WebRequest::Scheme(url);
    return scheme == "http" || scheme == "https";
}

// A folder that does not exist is no error for `remove_all`. A real failure is only logged, and
// the caller carries on.
void RemoveFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error) {
        Debug::LogWarning("cannot remove " + folder.string() + ": " + error.message());
    }
}

} // namespace

AssetBundleLoaderJsonData::AssetBundleLoaderJsonData(ContentEnvironment environment_)
    : _environment(std::move(environment_)) {}

// The order counts. The guard has to come before the base call, which sets `_bInit`, and the base
// call has to come before the address is built, because it sets `_strPlatform`.
void AssetBundleLoaderJsonData::Initialize() {
    if (_bInit) {
        return;
    }
    _eAssetBundleType = E_AssetBundleType::JSON_DATA;
    AssetBundleLoaderBase::Initialize();
    _strBundleURL = AssetBundleUtility::GetURL(_environment.strServerBaseUrl, GameConfig::DEV_VERSION,
                                               AssetBundleUtility::JSON_DATA, _strPlatform);
    _strLocalPath = AssetBundleUtility::BUNDLE_JSON_DATA_REAL_PATH();
    std::error_code error;
    if (!_strLocalPath.empty() && !std::filesystem::is_directory(_strLocalPath, error)) {
        // A folder that cannot be made fails the copy, which reports it.
        std::filesystem::create_directories(_strLocalPath, error);
    }
}

std::filesystem::path AssetBundleLoaderJsonData::GetPackagePath() const {
    return _environment.streamingAssetsPath / AssetBundleUtility::PACKAGE_JSON_DATA_FOLDER;
}

eng::Routine AssetBundleLoaderJsonData::SaveAndCheckAssetBundle(DelegateUpdateComplete onComplete_) {
    // The routine holds its own loader across every suspension, so the caller may drop its pointer
    // meanwhile. The other routines here do the same.
    const auto keepAlive = shared_from_this();
    // Clears what an earlier run left behind. Fail keeps the first failure it is given, so without
    // this a second attempt would skip its steps and report the old reason.
    _eFailure = E_BootFailure::NONE;
    _strFailure.clear();
    _bDownloadFailed = false;
    eng::PreferenceStore* store = _environment.preferences ? _environment.preferences() : nullptr;
    if (!_bInit || _strLocalPath.empty() || !store) {
        Fail(E_BootFailure::FOLDER_NOT_WRITABLE,
             "content delivery is not set up (no persistent folder or preference store)");
    } else {
        eng::PreferenceStore& preferences = *store;
        // Any difference counts, an older version as much as a newer one. With nothing stored yet,
        // the default version is compared.
        if (preferences.GetString(APP_VERSION_KEY, DEFAULT_APP_VERSION) != GameConfig::DEV_VERSION) {
            co_await CopyAllFilesFromStreamAssets();
            // Only a complete copy counts; otherwise the next start copies again.
            if (_strFailure.empty()) {
                preferences.SetString(APP_VERSION_KEY, GameConfig::DEV_VERSION);
            }
        }
        if (_strFailure.empty()) {
            co_await CheckVersionAssetBundle();
        }
        if (_strFailure.empty()) {
            co_await SetList();
        }
    }
    // What the package could not mend the server would have, had it been reachable.
    if (_bDownloadFailed && _eFailure == E_BootFailure::DAMAGED_FILES) {
        _eFailure = E_BootFailure::NO_CONNECTION;
    }
    // Runs on success and failure alike: with NONE and the ready text, or with the failure kind
    // and the message of the first failure.
    if (onComplete_) {
        onComplete_(_eFailure, _strFailure.empty() ? std::string("asset bundles ready") : _strFailure);
    }
}

// Rebuilds the records from the platform manifest, sorts out the bundles whose working copy is
// unusable and has them downloaded. An unreadable manifest gets one more try after a full copy
// from the package.
eng::Routine AssetBundleLoaderJsonData::CheckVersionAssetBundle() {
    const auto keepAlive = shared_from_this();
    co_await AssetBundleLoaderBase::CheckVersionAssetBundle();
    std::optional<eng::BundleManifest> manifest = ReadPlatformManifest(_strLocalPath);
    if (!manifest) {
        co_await CopyAllFilesFromStreamAssets();
        manifest = ReadPlatformManifest(_strLocalPath);
    }
    // If the copy above has already failed, its reason stays the reported one, and this message is
    // only logged.
    if (!manifest) {
        Fail(E_BootFailure::DAMAGED_FILES, "the bundle list of the working copy cannot be read: " +
                                               (_strLocalPath / _strPlatform).string());
        co_return;
    }
    // Every listed bundle gets a record, usable or not. A missing one is also put on the download
    // list, which shares the same record, so no new record is needed once its files arrive.
    for (const std::string& name : manifest->AllBundles()) {
        const bool bPresent = IsWorkingCopyUsable(name);
        std::shared_ptr<AssetBundleData> record =
            AddAssetBundleData(name, manifest->GetDirectDependencies(name));
        if (!bPresent) {
            _listDownloadAssetBundleData.push_back(std::move(record));
        }
    }
    // Called even with an empty list, because it also removes a staging folder left by an
    // interrupted run.
    co_await DownloadAssetBundle();
}

// The download is all or nothing. Files gather in a staging folder and reach the working copy only
// after every one of them has arrived and deciphers. The list is emptied only on that success;
// otherwise it stays filled and SetList falls back on the package.
eng::Routine AssetBundleLoaderJsonData::DownloadAssetBundle() {
    const auto keepAlive = shared_from_this();
    co_await AssetBundleLoaderBase::DownloadAssetBundle();
    const std::filesystem::path staging = _strLocalPath / AssetBundleUtility::STAGING_FOLDER;
    const std::size_t count = _listDownloadAssetBundleData.size();
    // Having no server is not a failed download: `_bDownloadFailed` stays false, so damage that
    // the package cannot mend is later reported as DAMAGED_FILES and not as NO_CONNECTION.
    if (count > 0 && !IsServerAddress(_strBundleURL)) {
        Debug::LogWarning(
            Utility::UseStringBuilder("{0} bundles missing and no content server to ask", count));
    } else if (count > 0) {
        // Leftovers of an earlier run must go first, or they could be copied into the working copy
        // along with the new files.
        RemoveFolder(staging);
        std::error_code error;
        std::filesystem::create_directories(staging, error);
        bool bArrived = false;
        if (!error) {
            co_await FetchIntoStaging(staging, &bArrived);
        }
        // `bArrived` is tested first, so an incomplete staging folder is not deciphered at all.
        const bool bValid =
            bArrived &&
            std::all_of(_listDownloadAssetBundleData.begin(), _listDownloadAssetBundleData.end(),
                        [this](const auto& record) { return IsValidAssetBundle(record->assetBundleName); });
        if (bValid && Utility::CopyAllFiles(staging, _strLocalPath, false)) {
            Debug::Log(Utility::UseStringBuilder("{0} bundles downloaded from {1}", count, _strBundleURL));
            _listDownloadAssetBundleData.clear();
        } else {
            _bDownloadFailed = true;
            Debug::LogWarning(Utility::UseStringBuilder(
                "download of {0} bundles from {1} failed; nothing moved in", count, _strBundleURL));
        }
    }
    std::error_code error;
    if (std::filesystem::exists(staging, error)) {
        RemoveFolder(staging);
    }
}

// Fetches one file after another, for each bundle the archive and then its manifest text.
// `*bArrived_` is set only after the last one, so every early return leaves it false: with three
// bundles, a failure in the second leaves the third unasked. The flag lives in the waiting
// caller's frame and must outlive this routine.
eng::Routine AssetBundleLoaderJsonData::FetchIntoStaging(std::filesystem::path staging_, bool* bArrived_) {
    const auto keepAlive = shared_from_this();
    // A copy of the list, so that a change to the member during a suspension cannot disturb the
    // loop.
    const std::vector<std::shared_ptr<AssetBundleData>> wanted = _listDownloadAssetBundleData;
    for (const std::shared_ptr<AssetBundleData>& record : wanted) {
        const std::string& name = record->assetBundleName;
        const eng::WebRequestOperationPtr bundle =
            eng::WebRequest::Get(_strBundleURL + name, _environment.requestOptions);
        co_await bundle;
        std::string error;
        if (!bundle->Succeeded()) {
            co_return; // the request logged why
        }
        // A request can succeed and still deliver something other than an archive, so this is
        // checked while the bytes are plain. They are passed as a copy because EncryptFile needs
        // them next.
        if (!IsReadableBundle(bundle->bytes, error)) {
            Debug::LogWarning(bundle->Url() + " is not a content bundle: " + error);
            co_return;
        }
        if (!EncryptFile(bundle->bytes, staging_ / name)) {
            co_return;
        }
        const std::string manifestName = AssetBundleUtility::ManifestFileName(name);
        const eng::WebRequestOperationPtr manifest =
            eng::WebRequest::Get(_strBundleURL + manifestName, _environment.requestOptions);
        co_await manifest;
        if (!manifest->Succeeded() || !EncryptFile(manifest->bytes, staging_ / manifestName)) {
            co_return;
        }
    }
    *bArrived_ = true;
}

// Reads both staged files back from disk, which also covers the writing. That the bundle opens as
// an archive was already checked before it was enciphered.
bool AssetBundleLoaderJsonData::IsValidAssetBundle(const std::string& strAssetBundleName_) const {
    const std::filesystem::path staging = _strLocalPath / AssetBundleUtility::STAGING_FOLDER;
    return DecryptFile(staging / strAssetBundleName_).has_value() &&
           DecryptFile(staging / AssetBundleUtility::ManifestFileName(strAssetBundleName_)).has_value();
}

eng::Routine AssetBundleLoaderJsonData::SetList() {
    const auto keepAlive = shared_from_this();
    // The mapping is tried first in any case; the list is looked at only if it succeeded. One
    // missing bundle is enough to copy the whole set again.
    if (!SetAssetBundleNameDictionary() || !_listDownloadAssetBundleData.empty()) {
        Debug::LogWarning(
            "the working copy is incomplete; copying the bundle set from the application package again");
        // Mapped again from scratch, so the repair reports no false conflicts.
        _dicAssetBundleName.clear();
        co_await CopyAllFilesFromStreamAssets();
        if (!_strFailure.empty()) {
            co_return;
        }
        // Only the bundles that were unusable before the copy are checked again; the others passed
        // this check when their records were made.
        for (const std::shared_ptr<AssetBundleData>& record : _listDownloadAssetBundleData) {
            if (!IsWorkingCopyUsable(record->assetBundleName)) {
                Fail(E_BootFailure::DAMAGED_FILES, "the working copy of " + record->assetBundleName +
                                                       " is unusable even after a copy from " +
                                                       GetPackagePath().string());
                co_return;
            }
        }
        if (!SetAssetBundleNameDictionary()) {
            Fail(E_BootFailure::DAMAGED_FILES,
                 "the manifest texts of the working copy cannot be read even after a copy from " +
                     GetPackagePath().string());
            co_return;
        }
    }
    // Everything on the list is now usable, either downloaded or copied from the package.
    _listDownloadAssetBundleData.clear();
    std::string names;
    for (const std::shared_ptr<AssetBundleData>& record : _listAssetBundleData) {
        names += (names.empty() ? "" : ", ") + record->assetBundleName;
    }
    Debug::Log(Utility::UseStringBuilder("asset bundles mapped: {0} ({1} assets)", names,
                                         _dicAssetBundleName.size()));
}

// Replaces the whole working copy with the package's bundle set. The package manifest is read
// before anything is written, so a package without a usable one leaves the local files untouched.
// A later failure stops the copying, but files already replaced stay replaced.
eng::Routine AssetBundleLoaderJsonData::CopyAllFilesFromStreamAssets() {
    const auto keepAlive = shared_from_this();
    const std::filesystem::path source = GetPackagePath();
    const std::optional<eng::BundleManifest> manifest = ReadPlatformManifest(source);
    if (!manifest) {
        Fail(E_BootFailure::DAMAGED_FILES,
             "the application package has no usable bundle set: " + (source / _strPlatform).string() +
                 " is missing or unreadable");
        co_return;
    }
    std::error_code error;
    std::filesystem::create_directories(_strLocalPath, error);
    if (error) {
        Fail(E_BootFailure::FOLDER_NOT_WRITABLE,
             "cannot make the bundle folder " + _strLocalPath.string() + ": " + error.message());
        co_return;
    }
    // Every read starts at once; the worker reads ahead while earlier files are enciphered.
    struct PendingCopy {
        std::string fileName;
        eng::WebRequestOperationPtr read;
    };
    std::vector<PendingCopy> pending;
    for (const std::string& name : manifest->AllBundles()) {
        // Two reads for each bundle, so a set of three bundles queues six.
        for (const std::string& file : {name, AssetBundleUtility::ManifestFileName(name)}) {
            pending.push_back({file, eng::PackageFileRequest::Read(source / file)});
        }
    }
    for (const PendingCopy& copy : pending) {
        // Waits in the order of the queue, so files are also stored in that order, whichever read
        // finishes first.
        co_await copy.read;
        if (!StoreCopiedFile(*copy.read, copy.fileName, false)) {
            co_return;
        }
    }
    // The platform manifest goes last: in a new folder it appears only after every bundle it lists
    // has been stored. It stays plain because ReadPlatformManifest opens it straight from the
    // file, without deciphering.
    co_await SaveStreamingAssetsToPersistantDataPath(source / _strPlatform, _strPlatform, true);
    if (_strFailure.empty()) {
        Debug::Log(Utility::UseStringBuilder("{0} bundles copied from {1}", manifest->AllBundles().size(),
                                             source.string()));
    }
}

// Path and name are taken by value so that the routine has its own copies while it is suspended.
// The result of StoreCopiedFile is not passed on; the caller sees a failure in `_strFailure`.
eng::Routine AssetBundleLoaderJsonData::SaveStreamingAssetsToPersistantDataPath(
    std::filesystem::path strAssetBundlePath_, std::string strBundleName_, bool bKeepPlain_) {
    const auto keepAlive = shared_from_this();
    const eng::WebRequestOperationPtr read = eng::PackageFileRequest::Read(strAssetBundlePath_);
    co_await read;
    StoreCopiedFile(*read, strBundleName_, bKeepPlain_);
}

// The failure kind follows the side that failed: a read that fails blames the package
// (DAMAGED_FILES), a write that fails blames the local folder (FOLDER_NOT_WRITABLE).
bool AssetBundleLoaderJsonData::StoreCopiedFile(const eng::WebRequestOperation& read_,
                                                const std::string& strFileName_, bool bKeepPlain_) {
    // A file the package lacks is a broken package, not an empty working copy.
    if (!read_.Succeeded()) {
        Fail(E_BootFailure::DAMAGED_FILES,
             "cannot copy " + read_.Url() + " from the application package: " + read_.error);
        return false;
    }
    const std::filesystem::path destination = _strLocalPath / strFileName_;
    if (bKeepPlain_) {
        std::string error;
        if (!BinaryFile::Write(destination, read_.bytes, error)) {
            Fail(E_BootFailure::FOLDER_NOT_WRITABLE, "cannot write " + destination.string() + ": " + error);
            return false;
        }
        return true;
    }
    // EncryptFile has already logged the exact cause, so the message here gives only the path.
    if (!EncryptFile(read_.bytes, destination)) {
        Fail(E_BootFailure::FOLDER_NOT_WRITABLE, "cannot write the working copy " + destination.string());
        return false;
    }
    return true;
}

// Stops at the first text that cannot be read. Names mapped before that stay in the map, which is
// why SetList clears it before mapping again.
bool AssetBundleLoaderJsonData::SetAssetBundleNameDictionaryByStream() {
    for (const std::shared_ptr<AssetBundleData>& record : _listAssetBundleData) {
        const std::optional<std::string> text = GetManifestStream(record->assetBundleName);
        if (!text) {
            return false;
        }
        AddAssetBundleDictionary(*text, record->assetBundleName);
    }
    return true;
}

// The bytes are taken over as they are, with no change of encoding. An empty result means the file
// could not be deciphered, which differs from an empty text.
std::optional<std::string>
AssetBundleLoaderJsonData::GetManifestStream(const std::string& strAssetBundleName_) const {
    const std::optional<std::vector<std::uint8_t>> bytes =
        DecryptFile(_strLocalPath / AssetBundleUtility::ManifestFileName(strAssetBundleName_));
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// Entries are separated by '?', and one counts only if its last folder is the bundle's name. For
// the bundle "items", the entry "assets/items/sword.json" splits into "assets", "items" and
// "sword.json"; the last but one matches, so "sword" is mapped to "items".
void AssetBundleLoaderJsonData::AddAssetBundleDictionary(const std::string& strStreamInfo_,
                                                         const std::string& strAssetBundleName_) {
    for (const std::string& entry : SplitText(AssetBundleManifestUtility::GetMinimal(strStreamInfo_), '?')) {
        if (!AssetBundleManifestUtility::IsValid(entry)) {
            continue;
        }
        const std::vector<std::string> parts = SplitText(entry, '/');
        // The size is tested first because `size() - 2` is unsigned and would wrap around for a
        // single part.
        if (parts.size() < 2 || parts[parts.size() - 2] != strAssetBundleName_) {
            continue;
        }
        // Cuts at the first dot, so "sword.v2.json" also becomes "sword". A name without a dot is
        // kept whole.
        const std::string assetName = parts.back().substr(0, parts.back().find('.'));
        // `try_emplace` does not overwrite: with a duplicate name the bundle mapped first keeps
        // it, and the second is only logged.
        if (!_dicAssetBundleName.try_emplace(assetName, strAssetBundleName_).second) {
            Debug::LogError("two bundles hold the same asset name [ AssetName: " + assetName +
                            ", AssetBundleName: " + strAssetBundleName_);
        }
    }
}

// Serves both the package folder and the working copy, as the file is plain in both. None means
// that it is missing, does not open as a bundle or holds no manifest.
std::optional<eng::BundleManifest>
AssetBundleLoaderJsonData::ReadPlatformManifest(const std::filesystem::path& folder_) const {
    const std::filesystem::path path = folder_ / _strPlatform;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::unique_ptr<eng::ContentBundle> bundle = eng::ContentBundle::LoadFromFile(path);
    if (!bundle) {
        return std::nullopt;
    }
    std::optional<eng::BundleManifest> manifest = eng::BundleManifest::FromBundle(*bundle);
    // The bundle may be unloaded only now, after the manifest has been read out of it.
    bundle->Unload(false);
    return manifest;
}

// Usable means that the manifest text and the bundle both decipher and that the bundle opens as an
// archive. What the manifest text says is not checked here.
bool AssetBundleLoaderJsonData::IsWorkingCopyUsable(const std::string& strAssetBundleName_) const {
    if (!GetManifestStream(strAssetBundleName_)) {
        return false;
    }
    std::optional<std::vector<std::uint8_t>> bundle = DecryptFile(_strLocalPath / strAssetBundleName_);
    if (!bundle) {
        return false;
    }
    std::string error;
    if (!IsReadableBundle(std::move(*bundle), error)) {
        Debug::LogError("the working copy of " + strAssetBundleName_ + " is not a readable bundle: " + error);
        return false;
    }
    return true;
}

// The first failure is the one reported, since later ones are often its consequences; every
// message is logged all the same. The message must not be empty, because the steps test
// `_strFailure` to decide whether to go on.
void AssetBundleLoaderJsonData::Fail(E_BootFailure eFailure_, const std::string& strMessage_) {
    if (_eFailure == E_BootFailure::NONE) {
        _eFailure = eFailure_;
        _strFailure = strMessage_;
    }
    Debug::LogError(strMessage_);
}
