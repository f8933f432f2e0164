#pragma once

#include "data/MyButtonSkin.h"
#include "frame/Singleton.h"

/// The player's progress: cleared level, reached and shown world-map section, bonus-stage progress,
/// coins and button skins. Values are read from the preferences when first needed and every change is
/// written through at once (the skin record when a skin is bought or chosen). Main thread only.
class UserInfo : public Singleton<UserInfo> {
public:
    static constexpr const char* SKIN_FILE = "MyButtonSkin";

    /// The level chosen on the world map for the next game.
    int selectLevel = 0;

    /// Reads the cleared level, the coins and the skin record; a first start owns and uses skin 0 (and
    /// so does a start whose skin record is damaged: it is set aside first). A skin record that cannot be
    /// read is left as it is (the boot stops with `LocalDataManager::readFailure`). The boot calls it once
    /// the user id is bound.
    void Initialize();

    [[nodiscard]] int currentLevel() const { return _nClearedLevel + 1; }
    [[nodiscard]] int clearedLevel() const { return _nClearedLevel; }
    void SetClearLevel(int n_);
    void AddClearLevel() { SetClearLevel(_nClearedLevel + 1); }

    /// The reached section (read from the preferences the first time, which also sets the shown one).
    [[nodiscard]] int currentSection();
    /// Sets the reached section and the shown one, and stores it.
    void SetCurrentSection(int n_);
    void AddSection() { SetCurrentSection(currentSection() + 1); }
    /// The section the world map shows.
    [[nodiscard]] int selectSection();
    void SetSection(int n_) { _nSelectSection = n_; }

    [[nodiscard]] int clearedBonusStage();
    void SetClearedBonusStage(int n_);

    [[nodiscard]] int coin();
    /// Sets and stores the coins; a negative value is ignored.
    void SetCoin(int nCoin_);
    void AddCoin(int nCoin_) { SetCoin(coin() + nCoin_); }
    /// Takes coins, never below 0.
    void ConsumeCoin(int nCoin_);

    [[nodiscard]] const MyButtonSkin& buttonSkin() const { return _myButtonSkin; }
    /// Replaces the skin record in memory only; it reaches the file at the next purchase or change.
    void SetButtonSkin(MyButtonSkin skin_) { _myButtonSkin = std::move(skin_); }
    /// Owns a skin and uses it; nothing when it is owned already.
    void PurchaseSkin(int n_);
    /// Uses a skin and stores the skin record.
    void ChangeSkin(int n_);

private:
    int _nClearedLevel = 0;
    int _nCurrentSection = -1;
    int _nSelectSection = 0;
    int _nCoin = -1;
    int _nClearedBonusStage = -1;
    MyButtonSkin _myButtonSkin;
};
