// The program's warm start to the first drawn frame of the start screen, against the same program
// answering --help in the same run (what starting any process costs here). Each is a whole process:
// the art the kit keeps for the run is made once per process, so only a fresh process measures it.
// Warm: one boot before the timing has copied the bundle set into the data folder and filled the
// file cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The start screen shows from the third frame: the scene is built at the end of the first, the boot
// routine starts in the second and shows the screen in the third.
constexpr const char* FRAMES_TO_START_SCREEN = "3";

// Runs the program with its output discarded; its exit status, or -1 when it could not run.
int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), GLINTRA_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const fs::path& DataFolder() {
    static const fs::path folder = [] {
        const fs::path made = fs::temp_directory_path() / ("glintra-boot-bench-" + std::to_string(getpid()));
        fs::remove_all(made);
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

std::vector<std::string> BootArguments(const char* size) {
    return {"--headless",         "--size", size, "--frames", FRAMES_TO_START_SCREEN, "--data-dir",
            DataFolder().string()};
}

void RunTimed(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        if (Run(arguments) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

void BM_ProgramHelp(benchmark::State& state) {
    RunTimed(state, {"--help"});
}

// At the design size, and at the program's default window size, whose frames draw fewer pixels.
// "x_help" is the boot's time over that of a --help run made right after it (not timed).
void BM_WarmBootToStartScreen(benchmark::State& state, const char* size) {
    using Clock = std::chrono::steady_clock;
    if (Run(BootArguments(size)) != 0) {
        state.SkipWithError("the first boot failed");
        return;
    }
    Clock::duration boot{};
    Clock::duration help{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const int status = Run(BootArguments(size));
        const auto booted = Clock::now();
        state.PauseTiming();
        if (status != 0 || Run({"--help"}) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
        help += Clock::now() - booted;
        boot += booted - start;
        state.ResumeTiming();
    }
    state.counters["x_help"] = help.count() > 0 ? static_cast<double>(boot.count()) / help.count() : 0.0;
}

double Min(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

double Max(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

void Processes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max);
}

BENCHMARK(BM_ProgramHelp)->Apply(Processes);
BENCHMARK_CAPTURE(BM_WarmBootToStartScreen, design_720x1280, "720x1280")->Apply(Processes);
BENCHMARK_CAPTURE(BM_WarmBootToStartScreen, window_450x800, "450x800")->Apply(Processes);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(DataFolder(), ignored);
    return 0;
}
