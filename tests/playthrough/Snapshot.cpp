/*
 * Turns the running game's state into a value that can be written to a journal and compared in
 * another process. Take reads the game's singletons, so the game must be up when it is called;
 * everything else works on the copied fields alone. Append and ReadJournal carry those fields
 * through to_json and from_json, whose keys must therefore agree. A field added to the struct has
 * to be added to both, and to SameKeptState if a restart must preserve it.
 */
#include "Snapshot.h"

#include "data/LifeManager.h"
#include "data/LocalDataManager.h"
#include "data/LocalizationManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/UserInfo.h"
#include "game/PixelGroupDataList.h"
#include "game/PixelGroupSaveData.h"
#include "game/PixelManager.h"
#include "game/TutorialManager.h"

#include <fstream>

namespace playthrough {

namespace {
// Covers the keys tuto_0 to tuto_4; a mark's index in listTutorial is the number in its key.
constexpr int TUTORIAL_COUNT = 5;
} // namespace

Snapshot Snapshot::Take(std::string strStep_) {
    UserInfo* user = UserInfo::Instance();
    Snapshot snapshot;
    snapshot.strStep = std::move(strStep_);
    snapshot.nCoin = user->coin();
    snapshot.nClearedLevel = user->clearedLevel();
    snapshot.nSection = user->currentSection();
    snapshot.nClearedBonusStage = user->clearedBonusStage();
    snapshot.listSkin = user->buttonSkin().skinList;
    snapshot.nCurrentSkin = user->buttonSkin().currentSkin;
    snapshot.nLanguage = static_cast<int>(LocalizationManager::Instance()->GetCurrentLanguage());
    for (int tutorial = 0; tutorial < TUTORIAL_COUNT; ++tutorial) {
        snapshot.listTutorial.push_back(
            PlayerPrefsManager::GetInt("tuto_" + std::to_string(tutorial), TutorialManager::NOT_SHOWN));
    }
    PixelGroupDataList<PixelGroupSaveData> groups;
    // The started picture belongs to the level after the last cleared one: with 11 cleared, level
    // 12's record is opened. Any result but OPENED leaves the count at 0.
    if (LocalDataManager::Instance()->Open(groups, PixelManager::GetSaveName(snapshot.nClearedLevel + 1)) ==
        RecordFile::E_Open::OPENED) {
        snapshot.nOpenGroups = static_cast<int>(groups.size());
    }
    snapshot.nHeart = LifeManager::Instance()->currentLife();
    snapshot.nHeartSeconds =
        LifeManager::Instance()->IsFreeChargeMax() ? 0.0f : LifeManager::Instance()->GetNextChargeSeconds();
    return snapshot;
}

// Lists are compared element by element, so the same skins in another order count as a difference.
bool Snapshot::SameKeptState(const Snapshot& other_) const {
    return nCoin == other_.nCoin && nClearedLevel == other_.nClearedLevel && nSection == other_.nSection &&
           nClearedBonusStage == other_.nClearedBonusStage && listSkin == other_.listSkin &&
           nCurrentSkin == other_.nCurrentSkin && nLanguage == other_.nLanguage &&
           listTutorial == other_.listTutorial && nOpenGroups == other_.nOpenGroups;
}

std::string Snapshot::Describe() const {
    return nlohmann::json(*this).dump();
}

void Snapshot::Append(const std::filesystem::path& path_) const {
    std::ofstream out(path_, std::ios::app);
    // dump() without an indent escapes line breaks inside strings, so each snapshot takes exactly
    // one line, as ReadJournal's getline needs.
    out << nlohmann::json(*this).dump() << '\n';
}

std::vector<Snapshot> Snapshot::ReadJournal(const std::filesystem::path& path_) {
    std::vector<Snapshot> steps;
    // A journal that does not exist yet gives an empty list, not an error.
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        // The false turns exceptions off, so a cut-off line comes back as a discarded value.
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded()) {
            break; // the line being written when the run was killed
        }
        steps.push_back(json.get<Snapshot>());
    }
    return steps;
}

void to_json(nlohmann::json& json_, const Snapshot& s_) {
    json_ = {{"step", s_.strStep},
             {"coin", s_.nCoin},
             {"clearedLevel", s_.nClearedLevel},
             {"section", s_.nSection},
             {"bonus", s_.nClearedBonusStage},
             {"skins", s_.listSkin},
             {"skin", s_.nCurrentSkin},
             {"language", s_.nLanguage},
             {"tutorials", s_.listTutorial},
             {"openGroups", s_.nOpenGroups},
             {"hearts", s_.nHeart},
             {"heartSeconds", s_.nHeartSeconds}};
}

void from_json(const nlohmann::json& json_, Snapshot& s_) {
    // A missing key takes the default given here, but a value of the wrong type still throws.
    s_.strStep = json_.value("step", "");
    s_.nCoin = json_.value("coin", 0);
    s_.nClearedLevel = json_.value("clearedLevel", 0);
    s_.nSection = json_.value("section", 0);
    s_.nClearedBonusStage = json_.value("bonus", 0);
    s_.listSkin = json_.value("skins", std::vector<int>{});
    s_.nCurrentSkin = json_.value("skin", 0);
    s_.nLanguage = json_.value("language", 0);
    s_.listTutorial = json_.value("tutorials", std::vector<int>{});
    s_.nOpenGroups = json_.value("openGroups", 0);
    s_.nHeart = json_.value("hearts", 0);
    s_.nHeartSeconds = json_.value("heartSeconds", 0.0f);
}

} // namespace playthrough
