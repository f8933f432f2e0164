#pragma once

#include "tools/sim/PackageTexts.h"
#include "tools/sim/SimClock.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}
class Game;

namespace sim {

/// The tile game running headless: the real engine on the simulator's clock, no renderer, a scene with
/// what the "Container" scene gives the game folder (common resources, routing, binding list) and the
/// game folder itself, the package's tables and pictures, and a player of its own in a temporary data
/// folder that is removed at the end.
class HeadlessGame {
public:
    /// What a level offers: its time per pixel and the sizes of its groups, in group order.
    struct Level {
        int id = 0;
        float secondsPerPixel = 0.0f;
        std::vector<int> groupSizes;
    };

    /// Starts the game over `package`, with `levelTable` (a level table text) in place of the package's
    /// when given; null with `error` set when the package or its tables cannot be read.
    [[nodiscard]] static std::unique_ptr<HeadlessGame> Start(const std::filesystem::path& package,
                                                             const std::optional<std::string>& levelTable,
                                                             std::string& error);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// The ids of the level table, in file order.
    [[nodiscard]] std::vector<int> LevelIds() const;
    /// Opens a level's picture as the picture screen does (its groups made the first time); empty
    /// (logged) when the level has no row or no picture.
    [[nodiscard]] std::optional<Level> OpenLevel(int id);
    /// Shows the tile game for one group of the open level, ready for its first tap; false when it has no
    /// such group.
    bool ShowGroup(int level, int group);
    /// Runs one frame that ends at `seconds` of frame time.
    void StepTo(double seconds);

    [[nodiscard]] double now() const { return _clock->now(); }
    [[nodiscard]] Game& game() const;

private:
    HeadlessGame() = default;
    [[nodiscard]] bool Boot(const std::filesystem::path& package, std::string& error);

    std::filesystem::path _dataFolder;
    bool _logWasWritten = true;
    std::unique_ptr<PackageTexts> _texts;
    SimClock* _clock = nullptr;
    std::unique_ptr<eng::Engine> _engine;
};

} // namespace sim
