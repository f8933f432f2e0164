// The content phase of the boot on the shipped bundle set: the first start (copy the set out of the
// package and encipher it) and a warm start (check every working copy and map the asset names). Each
// reports "x_read": its time over the time of simply reading the same files from disk in the same run.
#include "content/AssetBundleLoaderJsonData.h"
#include "content/AssetBundleManager.h"
#include "content/BinaryFile.h"
#include "content/ContentEnvironment.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class Device {
public:
    Device() {
        Debug::bWrite = false; // only errors reach the console
        fs::create_directories(_persistent);
        _preferences = std::make_unique<eng::PreferenceStore>(_persistent);
        ContentEnvironment environment;
        environment.persistentDataPath = _persistent;
        environment.streamingAssetsPath =
            fs::path(GLINTRA_PACKAGE_DIR) / ContentEnvironment::STREAMING_ASSETS_FOLDER;
        environment.preferences = [store = _preferences.get()] { return store; };
        environment.strServerBaseUrl = "http://127.0.0.1:9/";
        AssetBundleManager::Configure(environment);
    }

    // The boot's bundle step; false when it failed.
    bool Boot() {
        bool done = false;
        bool success = false;
        AssetBundleManager::Instance()->Initialize([&](E_BootFailure failure, const std::string&) {
            done = true;
            success = failure == E_BootFailure::NONE;
        });
        while (!done) {
            _test.StepFrames(1);
        }
        return success;
    }
    // Forgets the working copy, as on a device that never ran this version.
    void Forget() {
        fs::remove_all(WorkingSet());
        _preferences->DeleteKey(AssetBundleLoaderJsonData::APP_VERSION_KEY);
    }
    [[nodiscard]] fs::path WorkingSet() const { return _persistent / "JsonData"; }
    [[nodiscard]] static fs::path PackageSet() {
        return fs::path(GLINTRA_PACKAGE_DIR) / ContentEnvironment::STREAMING_ASSETS_FOLDER / "jsondata";
    }

private:
    eng::testing::TestEngine _test;
    fs::path _persistent = _test.TempDir() / "data";
    std::unique_ptr<eng::PreferenceStore> _preferences;
};

// Reads every file of a folder; the seconds it took.
double ReadAll(const fs::path& folder, std::size_t& bytes) {
    const auto start = Clock::now();
    bytes = 0;
    std::string error;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (const auto content = BinaryFile::Read(entry.path(), error)) {
            bytes += content->size();
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times `phase` (after `prepare`, untimed) against reading `folder`, iteration by iteration.
template <typename Prepare, typename Phase>
void Measure(benchmark::State& state, const fs::path& folder, Prepare prepare, Phase phase) {
    double phaseSeconds = 0;
    double readSeconds = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        prepare();
        const auto start = Clock::now();
        if (!phase()) {
            state.SkipWithError("the bundle step failed");
            return;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        phaseSeconds += seconds;
        readSeconds += ReadAll(folder, bytes);
    }
    state.counters["x_read"] = phaseSeconds / readSeconds;
    state.counters["set_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_FirstStart(benchmark::State& state) {
    Device device;
    Measure(
        state, Device::PackageSet(), [&] { device.Forget(); }, [&] { return device.Boot(); });
}
BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WarmStart(benchmark::State& state) {
    Device device;
    if (!device.Boot()) {
        state.SkipWithError("the first start failed");
        return;
    }
    Measure(
        state, device.WorkingSet(), [] {}, [&] { return device.Boot(); });
}
BENCHMARK(BM_WarmStart)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
