#pragma once

#include "engine/storage/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string>

/// The preference store seen through the current user: every key k is stored as "<user id>_k". The
/// global keys (`LOCAL_LANG`, `APP_VERSION`) are read and written on `Store()` directly. Main thread only.
class PlayerPrefsManager {
public:
    // Per-user keys: type, default when absent, meaning.
    static constexpr const char* PREFS_COIN = "coin";                 ///< int, 0: coins owned
    static constexpr const char* CLEARED_LEVEL = "cleared_level";     ///< int, 0: highest cleared level
    static constexpr const char* CURRENT_SECTION = "current_section"; ///< int, 0: reached map section
    static constexpr const char* BONUS_STAGE = "bonus_stage";         ///< int, 0: bonus-stage progress
    static constexpr const char* LIFE = "life_count";                 ///< int, the heart maximum: hearts held
    static constexpr const char* SOUND = "sound";                     ///< int, 1: 1 sound on, 0 muted
    static constexpr const char* TUTORIAL_THUMBNAIL = "tuto_0";       ///< int, -1 never shown; 0 shown
    static constexpr const char* TUTORIAL_PIXEL_GROUP = "tuto_1";     ///< int, -1 never shown; 0 shown
    static constexpr const char* TUTORIAL_INGAME = "tuto_2";          ///< int, -1 never shown; 0 shown
    static constexpr const char* TUTORIAL_COMPLETE_PIXEL = "tuto_3";  ///< int, -1 never shown; 0 shown
    static constexpr const char* TUTORIAL_SKIN = "tuto_4";            ///< int, -1 never shown; 0 shown
    static constexpr const char* PIXEL_SHOWER_INIT = "psinit"; ///< int, 0: 1 once the catcher is placed
    static constexpr const char* MARKET_UPDATE = "market_up";  ///< int, 0: build number once checked
    static constexpr const char* PURCHASE_ERROR_MARKET = "shop_errMarket"; ///< int, 0: 1 open, -999 ended
    static constexpr const char* FB_ID = "fb_id";                          ///< string, "": social user id
    static constexpr const char* FB_EMAIL = "fb_email"; ///< string, "": that account's e-mail
    // Global keys (no user prefix).
    static constexpr const char* LOCAL_LANG = "localLang";   ///< int, -999: chosen language number
    static constexpr const char* APP_VERSION = "appVersion"; ///< string, "0.0.0": content version copied

    /// Binds the keys to a user.
    static void SetUID(const std::string& strUID_);
    /// Forgets the user.
    static void Reset() { _strUID.clear(); }
    [[nodiscard]] static const std::string& uid() { return _strUID; }

    /// "<user id>_<key>"; before `SetUID` the error is logged and the key is "_<key>".
    [[nodiscard]] static std::string GetKeyByUID(const std::string& strKey_);

    static void SetInt(const std::string& strKey_, int nValue_);
    static void SetFloat(const std::string& strKey_, float nValue_);
    static void SetString(const std::string& strKey_, const std::string& strValue_);
    [[nodiscard]] static int GetInt(const std::string& strKey_, int nDefautValue_ = 0);
    [[nodiscard]] static float GetFloat(const std::string& strKey_, float nDefautValue_ = 0.0f);
    [[nodiscard]] static std::string GetString(const std::string& strKey_,
                                               const std::string& strDefaultValue_ = "");
    [[nodiscard]] static bool HasKey(const std::string& strKey_);
    static void DeleteKey(const std::string& strKey_);

    /// The application's preference store ("prefs.db" in the persistent data folder), opened on first
    /// use and opened again when that folder changes. Every write is committed at once.
    [[nodiscard]] static eng::PreferenceStore& Store();

private:
    static inline std::string _strUID;
    static inline std::unique_ptr<eng::PreferenceStore> _store;
    static inline std::filesystem::path _storeFolder;
};
