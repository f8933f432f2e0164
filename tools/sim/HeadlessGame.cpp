/*
 * Runs the real game without its normal boot, on a clock that the caller moves. Start opens the
 * package's texts, swaps in a level table if given, and lets Boot set up the engine, platform,
 * preferences, scene and data tables in that order. After that OpenLevel prepares a level,
 * ShowGroup opens one of its groups, and StepTo advances the game frame by frame. Much of the
 * state sits in process-wide singletons, which the destructor resets so that a later instance does
 * not inherit it.
 */
#include "tools/sim/HeadlessGame.h"

#include "data/FontManager.h"
#include "data/JsonManager.h"
#include "data/LocalDataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/Table_levelRow.h"
#include "data/UserInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/tween/DOTween.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/ModuleContext.h"
#include "frame/ResourceManager.h"
#include "game/Game.h"
#include "game/GameModule.h"
#include "game/PixelColorDataManager.h"
#include "game/PixelGroup.h"
#include "game/PixelManager.h"
#include "ui/CommonResourceBuilder.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace sim {

namespace {

constexpr const char* SCENE = "Simulator";
constexpr const char* USER = "sim";
// As the boot sets them.
constexpr int TWEEN_CAPACITY = 3000;
constexpr int SEQUENCE_CAPACITY = 1000;
// A player of the simulator has seen every tutorial.
constexpr const char* TUTORIALS[] = {
    PlayerPrefsManager::TUTORIAL_THUMBNAIL, PlayerPrefsManager::TUTORIAL_PIXEL_GROUP,
    PlayerPrefsManager::TUTORIAL_INGAME, PlayerPrefsManager::TUTORIAL_COMPLETE_PIXEL,
    PlayerPrefsManager::TUTORIAL_SKIN};

// The process id separates simulators running side by side, the counter separates instances within
// one process, and the random number avoids a folder left behind by an earlier process with the
// same id.
std::filesystem::path MakeDataFolder() {
    static std::atomic<int> counter{0};
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("glintra-sim-" + std::to_string(::getpid()) + "-" +
                                    std::to_string(counter++) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Only registers the builder; the scene is made once Boot loads it. Fonts must be set before
// GameModule::Install creates the labels.
void RegisterScene() {
    eng::SceneManager::RegisterScene(SCENE, [] {
        (void)CommonResourceBuilder::Build();
        // The game's labels ask for their fonts as they are made.
        FontManager::Instance()->arrFont = FontManager::LoadBoundFonts();
        FontManager::Instance()->Initialize();
        eng::SceneObject* binding = eng::SceneObject::Create("ContainerBindingList");
        ModuleContext context{*ResourceManager::Instance(), *ContainerRouting::Instance(),
                              binding->transform()};
        GameModule::Install(context);
    });
}

} // namespace

// On failure the result is null and error holds the reason. The half-built object is then
// destroyed, and its destructor undoes what Boot had already set.
std::unique_ptr<HeadlessGame> HeadlessGame::Start(const std::filesystem::path& package,
                                                  const std::optional<std::string>& levelTable,
                                                  std::string& error) {
    std::unique_ptr<HeadlessGame> headless(new HeadlessGame());
    headless->_texts = PackageTexts::Open(package, error);
    if (!headless->_texts) {
        return nullptr;
    }
    // The replacement must be in place before Boot, which loads the tables from these texts.
    if (levelTable) {
        headless->_texts->Replace(std::string(Table_levelRow::TABLE_NAME), *levelTable);
    }
    if (!headless->Boot(package, error)) {
        return nullptr;
    }
    return headless;
}

bool HeadlessGame::Boot(const std::filesystem::path& package, std::string& error) {
    _dataFolder = MakeDataFolder();
    auto clock = std::make_unique<SimClock>();
    // The engine takes ownership of the clock; this plain pointer is kept to move it and is valid
    // only as long as the engine lives.
    _clock = clock.get();
    eng::Engine::Options options;
    options.frameClock = std::move(clock);
    _engine = std::make_unique<eng::Engine>(std::move(options));

    // Built from this single variable, so the language does not depend on the machine the
    // simulator runs on.
    const eng::Environment environment = eng::Environment::FromVariables({{"LANG", "en_US.UTF-8"}});
    std::optional<eng::PlatformPaths> paths =
        eng::PlatformPaths::WithDataFolder(environment, eng::PlatformPaths::ExecutablePath(), _dataFolder);
    if (!paths) {
        error = "the data folder " + _dataFolder.string() + " cannot be made";
        return false;
    }
    (void)paths->SetPackagePath(package);
    eng::Platform::Install(std::move(*paths), eng::DeviceInfo::Detect(environment, _dataFolder));
    // Only errors reach the console; the run's log stays in the temporary folder.
    _logWasWritten = Debug::bWrite;
    Debug::bWrite = false;
    Debug::CaptureEngineLog();
    Debug::StartRun(_dataFolder);
    LocalDataManager::Instance()->SetUID(USER);
    PlayerPrefsManager::SetUID(USER);
    for (const char* tutorial : TUTORIALS) {
        PlayerPrefsManager::SetInt(tutorial, 0);
    }
    // The source keeps a plain pointer to the texts, so they must stay alive until the destructor
    // removes the source.
    const PackageTexts* texts = _texts.get();
    JsonManager::Instance()->SetTextAssetSource(
        [texts](const std::string& name, bool) { return texts->Find(name); }, {});

    RegisterScene();
    eng::SceneManager::LoadScene(SCENE);
    // The scene is built at the end of the first frame and started in the second.
    StepTo(now());
    StepTo(now());
    // The tables live on a scene object, so they load into the built scene, as the boot loads them.
    bool loaded = false;
    TableManager::Instance()->LoadAllData([&loaded](bool ok) { loaded = ok; });
    // The flag stays false unless the callback has reported success by the time LoadAllData
    // returns, so the load has to finish within the call.
    if (!loaded) {
        error = "data table " + TableManager::Instance()->failureReason();
        return false;
    }
    UserInfo::Instance()->Initialize();
    eng::DOTween::Init();
    eng::DOTween::SetTweensCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
    return true;
}

// The engine goes first, so the singletons are cleared only after it has shut down. Removing the
// text source here, in the body, matters because the texts it points to are destroyed with the
// members afterwards.
HeadlessGame::~HeadlessGame() {
    _engine.reset();
    eng::Log::SetSink({});
    Debug::bWrite = _logWasWritten;
    JsonManager::Instance()->SetTextAssetSource({}, {});
    PixelColorDataManager::Instance()->Clear();
    LocalDataManager::Instance()->Reset();
    PlayerPrefsManager::Reset();
    // The path is still empty when the package could not be opened, since Boot never ran. The
    // error code form keeps a failed removal from throwing out of the destructor.
    if (!_dataFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }
}

std::vector<int> HeadlessGame::LevelIds() const {
    std::vector<int> ids;
    for (const Table_levelRow& row : TableManager::Instance()->All<Table_levelRow>()) {
        ids.push_back(row.id);
    }
    return ids;
}

// Returns nothing for an unknown id or a level without groups. In the second case the selected
// level and the pixel model have already been changed.
std::optional<HeadlessGame::Level> HeadlessGame::OpenLevel(int id) {
    const Table_levelRow* row = TableManager::Instance()->Get<Table_levelRow>(id);
    if (!row) {
        return std::nullopt;
    }
    UserInfo::Instance()->selectLevel = id;
    PixelManager* model = PixelManager::Instance();
    // Saved progress takes precedence; a new level is created only when no save can be opened.
    if (!model->OpenSaveData(id)) {
        model->CreateBrandNew(id);
    }
    Level level{id, row->seconds_per_pixel, {}};
    // Sizes follow the model's group order, one entry per group.
    for (const PixelGroup* group : model->pixelGroupList()) {
        level.groupSizes.push_back(static_cast<int>(group->pixelList().size()));
    }
    if (level.groupSizes.empty()) {
        return std::nullopt;
    }
    return level;
}

// Returns false when the game cannot open the group, which GroupPlay::Play passes on as an
// unplayed result.
bool HeadlessGame::ShowGroup(int level, int group) {
    return GameModule::OpenGame(level, group);
}

// Takes an absolute time, not a duration. The clock has to move before the step, because the
// engine reads the frame's time from it.
void HeadlessGame::StepTo(double seconds) {
    _clock->MoveTo(seconds);
    _engine->Step();
}

// The game object must exist by now; GroupPlay::Play asks for it only after ShowGroup has
// succeeded.
Game& HeadlessGame::game() const {
    return *Game::Instance();
}

} // namespace sim
