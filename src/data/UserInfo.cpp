/*
 * Holds the player's progress, coins and button skins in memory, with setters that write through
 * to storage. The numbers go to the player preferences, the skins to a record in the local data.
 * Section, bonus stage and coins load on first use, a negative field marking them as not read yet;
 * `Initialize` sets those marks again and so must run after a change of user.
 */
#include "data/UserInfo.h"

#include "data/LocalDataManager.h"
#include "data/PlayerPrefsManager.h"
#include "frame/Debug.h"

#include <algorithm>

void UserInfo::Initialize() {
    // Read everything afresh: a boot after a reset may bind another user.
    _nCurrentSection = -1;
    _nSelectSection = 0;
    _nCoin = -1;
    _nClearedBonusStage = -1;
    _nClearedLevel = PlayerPrefsManager::GetInt(PlayerPrefsManager::CLEARED_LEVEL, 0);
    (void)coin();
    const RecordFile::E_Open read = LocalDataManager::Instance()->Open(_myButtonSkin, SKIN_FILE);
    if (read == RecordFile::E_Open::OPENED) {
        return;
    }
    if (read == RecordFile::E_Open::UNREADABLE) {
        // Not damaged, only out of reach: the file stays as it is and the boot stops with its name.
        _myButtonSkin = MyButtonSkin{{0}, 0};
        // Returning here skips `PurchaseSkin`, whose write would replace the file.
        return;
    }
    if (read == RecordFile::E_Open::BROKEN) {
        Debug::LogWarning("the skin record is damaged (set aside); the player starts again with skin 0");
    }
    _myButtonSkin = MyButtonSkin{};
    // Reached for a missing record too, as on a first start; if the fresh list lacks skin 0, this
    // adds, selects and stores it.
    PurchaseSkin(0);
}

void UserInfo::SetClearLevel(int n_) {
    _nClearedLevel = n_;
    PlayerPrefsManager::SetInt(PlayerPrefsManager::CLEARED_LEVEL, n_);
}

int UserInfo::currentSection() {
    if (_nCurrentSection == -1) {
        // Going through the setter also moves the selected section and writes the value back.
        SetCurrentSection(PlayerPrefsManager::GetInt(PlayerPrefsManager::CURRENT_SECTION, 0));
    }
    return _nCurrentSection;
}

void UserInfo::SetCurrentSection(int n_) {
    _nCurrentSection = n_;
    _nSelectSection = n_;
    PlayerPrefsManager::SetInt(PlayerPrefsManager::CURRENT_SECTION, n_);
}

int UserInfo::selectSection() {
    if (_nSelectSection == -1) {
        _nSelectSection = _nCurrentSection;
    }
    return _nSelectSection;
}

int UserInfo::clearedBonusStage() {
    if (_nClearedBonusStage < 0) {
        _nClearedBonusStage = PlayerPrefsManager::GetInt(PlayerPrefsManager::BONUS_STAGE, 0);
    }
    return _nClearedBonusStage;
}

void UserInfo::SetClearedBonusStage(int n_) {
    _nClearedBonusStage = n_;
    PlayerPrefsManager::SetInt(PlayerPrefsManager::BONUS_STAGE, n_);
}

int UserInfo::coin() {
    if (_nCoin < 0) {
        _nCoin = PlayerPrefsManager::GetInt(PlayerPrefsManager::PREFS_COIN, 0);
    }
    return _nCoin;
}

void UserInfo::SetCoin(int nCoin_) {
    // A negative balance would look like one not read yet in `coin()`, so it is dropped and the
    // old one stays.
    if (nCoin_ < 0) {
        return;
    }
    _nCoin = nCoin_;
    PlayerPrefsManager::SetInt(PlayerPrefsManager::PREFS_COIN, nCoin_);
}

void UserInfo::ConsumeCoin(int nCoin_) {
    // Stops at 0: 30 coins less 50 would be -20, which `SetCoin` ignores, leaving all 30 in place.
    SetCoin(std::max(coin() - nCoin_, 0));
}

void UserInfo::PurchaseSkin(int n_) {
    if (_myButtonSkin.Owns(n_)) {
        return;
    }
    // No coins are taken here; `ChangeSkin` then stores the longer list and the selection in one
    // write.
    _myButtonSkin.skinList.push_back(n_);
    ChangeSkin(n_);
}

void UserInfo::ChangeSkin(int n_) {
    _myButtonSkin.currentSkin = n_;
    LocalDataManager::Instance()->Write(_myButtonSkin, SKIN_FILE);
}
