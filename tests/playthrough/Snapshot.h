#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace playthrough {

/// What a player keeps between two runs, read from the running game: the goods, the progress, the skins
/// the language, the tutorials seen and the started picture's groups. Hearts regrow on the real clock, so
/// they are kept but compared only for range.
struct Snapshot {
    std::string strStep;
    int nCoin = 0;
    int nClearedLevel = 0;
    int nSection = 0;
    int nClearedBonusStage = 0;
    std::vector<int> listSkin;
    int nCurrentSkin = 0;
    int nLanguage = 0;
    /// The five tutorials' stored marks.
    std::vector<int> listTutorial;
    /// Groups kept open on the record of the next level to play (0 when it was not started).
    int nOpenGroups = 0;
    int nHeart = 0;
    /// Seconds until the next heart grows (0 when they are full).
    float nHeartSeconds = 0.0f;

    /// The running game's state now, named after the step just finished.
    [[nodiscard]] static Snapshot Take(std::string strStep_);
    /// The same goods, progress, skins and language (the step's name and the hearts aside).
    [[nodiscard]] bool SameKeptState(const Snapshot& other_) const;
    [[nodiscard]] std::string Describe() const;

    /// One JSON line per finished step, appended (the file survives the process being killed).
    void Append(const std::filesystem::path& path_) const;
    /// The steps of a journal in order (an unfinished last line is left out).
    [[nodiscard]] static std::vector<Snapshot> ReadJournal(const std::filesystem::path& path_);
};

void to_json(nlohmann::json& json_, const Snapshot& snapshot_);
void from_json(const nlohmann::json& json_, Snapshot& snapshot_);

} // namespace playthrough
