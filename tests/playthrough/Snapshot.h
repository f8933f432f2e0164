#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace playthrough {

/// What a player keeps between two runs, read from the running game: the goods, the progress, the skins
/// and the language. Hearts regrow on the real clock, so they are kept but compared only for range.
struct Snapshot {
    std::string strStep;
    int nCoin = 0;
    int nClearedLevel = 0;
    int nSection = 0;
    int nClearedBonusStage = 0;
    std::vector<int> listSkin;
    int nCurrentSkin = 0;
    int nLanguage = 0;
    int nHeart = 0;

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
