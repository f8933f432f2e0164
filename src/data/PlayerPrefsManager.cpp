/*
 * Puts the user id in front of each key and passes the call on to one shared PreferenceStore,
 * which Store opens when first needed. SetUID has to run before the per-user calls, while Store
 * works without a user.
 */
#include "data/PlayerPrefsManager.h"

#include "engine/platform/Platform.h"
#include "frame/Debug.h"
#include "frame/ResetRegistry.h"

// User "42" and key "coin" give "42_coin". With no user the call still goes through, on "_coin".
std::string PlayerPrefsManager::GetKeyByUID(const std::string& strKey_) {
    if (_strUID.empty()) {
        Debug::LogError("no user id is bound: call SetUID() first");
    }
    return _strUID + "_" + strKey_;
}

void PlayerPrefsManager::SetInt(const std::string& strKey_, int nValue_) {
    Store().SetInt(GetKeyByUID(strKey_), nValue_);
}

void PlayerPrefsManager::SetFloat(const std::string& strKey_, float nValue_) {
    Store().SetFloat(GetKeyByUID(strKey_), nValue_);
}

void PlayerPrefsManager::SetString(const std::string& strKey_, const std::string& strValue_) {
    Store().SetString(GetKeyByUID(strKey_), strValue_);
}

int PlayerPrefsManager::GetInt(const std::string& strKey_, int nDefautValue_) {
    return Store().GetInt(GetKeyByUID(strKey_), nDefautValue_);
}

float PlayerPrefsManager::GetFloat(const std::string& strKey_, float nDefautValue_) {
    return Store().GetFloat(GetKeyByUID(strKey_), nDefautValue_);
}

std::string PlayerPrefsManager::GetString(const std::string& strKey_, const std::string& strDefaultValue_) {
    return Store().GetString(GetKeyByUID(strKey_), strDefaultValue_);
}

bool PlayerPrefsManager::HasKey(const std::string& strKey_) {
    return Store().HasKey(GetKeyByUID(strKey_));
}

void PlayerPrefsManager::DeleteKey(const std::string& strKey_) {
    Store().DeleteKey(GetKeyByUID(strKey_));
}

eng::PreferenceStore& PlayerPrefsManager::Store() {
    const std::filesystem::path& folder = eng::Platform::persistentDataPath();
    // Reopening destroys the old store, so a reference from an earlier call must not be kept
    // across a folder change.
    if (!_store || folder != _storeFolder) {
        if (folder.empty()) {
            Debug::LogError("no persistent data folder: preferences are kept for this run only");
        }
        // Without this reset the new store would be constructed while the old one still exists.
        _store.reset(); // one connection at a time
        _store = std::make_unique<eng::PreferenceStore>(folder);
        _storeFolder = folder;
    }
    return *_store;
}

void PlayerPrefsManager::SetUID(const std::string& strUID_) {
    // Reset clears the user id but leaves the store open.
    ResetRegistry::Instance()->Add("PlayerPrefsManager", [] { Reset(); });
    _strUID = strUID_;
}
