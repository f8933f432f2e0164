/*
 * Looks up bundle records by name and hands asset requests on to them. A request by asset name
 * goes through the name map to a bundle name, from there to the record, and the record itself
 * opens the bundle, counts its users and closes it. The map is only read and reset here; filling
 * it is left to the bundle kinds. Enciphering and deciphering share one static password, so a
 * working copy can be read back only while the password that wrote it is still set.
 */
#include "content/AssetBundleLoaderBase.h"

#include "content/AssetBundleData.h"
#include "content/AssetBundleUtility.h"
#include "content/BinaryFile.h"
#include "content/WorkingCopyCipher.h"
#include "frame/Debug.h"

#include <algorithm>

namespace {

constexpr const char* kEncryptError = "cannot encipher the data bundle :: ";
constexpr const char* kDecryptError = "cannot decipher the data bundle, strInputFile : ";

void LogNoRecord(const std::string& strAssetBundleName_) {
    Debug::LogError("AssetBundleData is null [ assetBundleName = " + strAssetBundleName_);
}

// The cipher of the current password; none when the password cannot make a key (the password itself is
// never written to the log).
std::optional<WorkingCopyCipher> CipherOf(const std::string& password, std::string& error) {
    // A UTF-16 unit takes two bytes, so 8 units make the 16 bytes of the key. The error text names
    // this rule and leaves the password out.
    const std::optional<WorkingCopyCipher::Key> key = WorkingCopyCipher::KeyFromPassword(password);
    if (!key) {
        error = "the cipher password does not make a 16-byte key (8 UTF-16 units)";
        return std::nullopt;
    }
    return WorkingCopyCipher(*key);
}

} // namespace

// The early return matters: a second call would otherwise empty a name map that has been filled
// since the first.
void AssetBundleLoaderBase::Initialize() {
    if (_bInit) {
        return;
    }
    _bInit = true;
    _strPlatform = AssetBundleUtility::PLATFORM_ANDROID;
    _dicAssetBundleName.clear();
}

// Drops this set's records but leaves the name map as it is. Nothing is unloaded here: a record
// that someone else still holds lives on outside the set.
eng::Routine AssetBundleLoaderBase::CheckVersionAssetBundle() {
    ClearAssetBundleData();
    co_return;
}

eng::Routine AssetBundleLoaderBase::DownloadAssetBundle() {
    co_return;
}

// A linear search by exact name. Adding a record does not check for duplicates, so with two
// records of one name the first one added is found.
std::shared_ptr<AssetBundleData>
AssetBundleLoaderBase::GetAssetBundleData(const std::string& strAssetBundleName_) const {
    const auto found =
        std::find_if(_listAssetBundleData.begin(), _listAssetBundleData.end(),
                     [&](const auto& record) { return record->assetBundleName == strAssetBundleName_; });
    return found == _listAssetBundleData.end() ? nullptr : *found;
}

std::string AssetBundleLoaderBase::GetAssetBundleName(const std::string& strAssetName_) const {
    const auto found = _dicAssetBundleName.find(strAssetName_);
    return found == _dicAssetBundleName.end() ? std::string() : found->second;
}

// The record gets the bundle kind as it is now, so the kind must be set before records are made.
// Its pointer back to the loader is weak because the loader owns the records: a shared one would
// form a cycle and keep both alive. The loader itself must already be held by a shared pointer, or
// that weak pointer is empty.
std::shared_ptr<AssetBundleData>
AssetBundleLoaderBase::AddAssetBundleData(const std::string& strAssetBundleName_,
                                          std::vector<std::string> dependencyNames_) {
    auto record = std::make_shared<AssetBundleData>(_eAssetBundleType, strAssetBundleName_, weak_from_this());
    record->dependencyNames = std::move(dependencyNames_);
    _listAssetBundleData.push_back(record);
    return record;
}

void AssetBundleLoaderBase::ClearAssetBundleData() {
    _listDownloadAssetBundleData.clear();
    _listAssetBundleData.clear();
}

eng::TextAssetPtr AssetBundleLoaderBase::GetAssetFromAssetBundle(const std::string& strAssetName_,
                                                                 bool bAutoLoad_,
                                                                 bool bLoadWithDependencies_) {
    const std::string bundle = GetAssetBundleName(strAssetName_);
    if (bundle.empty()) {
        return nullptr;
    }
    return GetAssetFromNamedAssetBundle(bundle, strAssetName_, bAutoLoad_, bLoadWithDependencies_);
}

eng::TextAssetPtr AssetBundleLoaderBase::GetAssetFromNamedAssetBundle(const std::string& strAssetBundleName_,
                                                                      const std::string& strAssetName_,
                                                                      bool bAutoLoad_,
                                                                      bool bLoadWithDependencies_) {
    const std::shared_ptr<AssetBundleData> record = GetAssetBundleData(strAssetBundleName_);
    if (!record) {
        LogNoRecord(strAssetBundleName_);
        return nullptr;
    }
    return record->GetAsset(strAssetName_, bAutoLoad_, bLoadWithDependencies_);
}

void AssetBundleLoaderBase::GetAssetFromAssetBundleAsync(const std::string& strAssetName_,
                                                         bool bLoadWithDependencies_,
                                                         DelegateAssetLoadComplete onComplete_,
                                                         DelegateAssetBundleLoadFail onFail_) {
    // An empty name is refused before the lookup with a log entry alone; neither callback runs.
    if (strAssetName_.empty()) {
        Debug::LogError("an asset name map key cannot be empty");
        return;
    }
    const std::string bundle = GetAssetBundleName(strAssetName_);
    // An unmapped name ends in `onFail_` alone. Once the name is mapped, every further outcome
    // goes to `onComplete_`, with null when the record is missing.
    if (bundle.empty()) {
        if (onFail_) {
            onFail_();
        }
        return;
    }
    GetAssetFromNamedAssetBundleAsync(bundle, strAssetName_, bLoadWithDependencies_, std::move(onComplete_));
}

void AssetBundleLoaderBase::GetAssetFromNamedAssetBundleAsync(const std::string& strAssetBundleName_,
                                                              const std::string& strAssetName_,
                                                              bool bLoadWithDependencies_,
                                                              DelegateAssetLoadComplete onComplete_) {
    const std::shared_ptr<AssetBundleData> record = GetAssetBundleData(strAssetBundleName_);
    if (!record) {
        LogNoRecord(strAssetBundleName_);
        if (onComplete_) {
            onComplete_(nullptr);
        }
        return;
    }
    record->GetAssetAsync(strAssetName_, bLoadWithDependencies_, std::move(onComplete_));
}

// An unmapped asset name turns into an empty bundle name here, so the result is false as long as
// no record has an empty name.
bool AssetBundleLoaderBase::UnloadAsset(const std::string& strAssetName_) {
    const std::shared_ptr<AssetBundleData> record = GetAssetBundleData(GetAssetBundleName(strAssetName_));
    return record && record->UnloadAsset(strAssetName_);
}

void AssetBundleLoaderBase::UnloadAllAssetBundle(bool bUnloadWithAuto) {
    if (!bUnloadWithAuto) {
        return;
    }
    // The records stay in the list and the name map is kept, so asset names still resolve after
    // everything is closed.
    for (const std::shared_ptr<AssetBundleData>& record : _listAssetBundleData) {
        record->Unload();
    }
}

bool AssetBundleLoaderBase::EncryptFile(std::span<const std::uint8_t> inputFile,
                                        const std::filesystem::path& outputFile) {
    // Each step runs only if the one before it succeeded, so `error` holds the text of the step
    // that failed. The bytes are enciphered completely before the file is touched: a bad password
    // or a cipher failure leaves the old file as it was.
    std::string error;
    const std::optional<WorkingCopyCipher> cipher = CipherOf(_strDecryptKey, error);
    std::optional<std::vector<std::uint8_t>> sealed;
    if (cipher) {
        sealed = cipher->Encrypt(inputFile, error);
    }
    if (sealed && BinaryFile::Write(outputFile, *sealed, error)) {
        return true;
    }
    Debug::LogError(kEncryptError + outputFile.string() + ": " + error);
    return false;
}

// A bad password, an unreadable file and bytes that do not decipher all leave `plain` empty and
// meet in the single log entry below, with `error` telling them apart.
std::optional<std::vector<std::uint8_t>>
AssetBundleLoaderBase::DecryptFile(const std::filesystem::path& strInputFile_) {
    std::string error;
    const std::optional<WorkingCopyCipher> cipher = CipherOf(_strDecryptKey, error);
    std::optional<std::vector<std::uint8_t>> plain;
    if (cipher) {
        if (const std::optional<std::vector<std::uint8_t>> sealed = BinaryFile::Read(strInputFile_, error)) {
            plain = cipher->Decrypt(*sealed, error);
        }
    }
    if (!plain) {
        Debug::LogError(kDecryptError + strInputFile_.string() + ", exception :  " + error);
    }
    return plain;
}
