// A warm start of the program to the first frame that draws the start screen (`--frames 3`: the first
// scene is built at the end of frame 1, its boot routine shows the start screen in frame 3), timed
// against `glintra --help` (process start, libraries loaded, nothing else) in the same run, so the
// ratio says what the boot itself costs whatever the machine. Warm: the data folder was made by an
// earlier run, so the content bundles are already copied out of the package.
#include "Spread.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs the program with the arguments, its output thrown away; the seconds it took, or a negative
// value when it could not start or did not exit with status 0.
double RunProgram(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), GLINTRA_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1.0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void WarmBootAgainstHelp(benchmark::State& state, std::vector<std::string> display) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    const fs::path data = fs::temp_directory_path() / ("glintra-boot-bench-" + std::to_string(getpid()));
    std::vector<std::string> boot = display;
    boot.insert(boot.end(), {"--frames", "3", "--data-dir", data.string()});
    if (RunProgram(boot) < 0.0) { // the first start copies the bundles; later ones are warm
        state.SkipWithError("the program did not run to its first frames");
        fs::remove_all(data);
        return;
    }
    double help = 0.0;
    double booted = 0.0;
    for (auto _ : state) {
        const double helpSeconds = RunProgram({"--help"});
        const double bootSeconds = RunProgram(boot);
        if (helpSeconds < 0.0 || bootSeconds < 0.0) {
            state.SkipWithError("the program failed");
            break;
        }
        help += helpSeconds;
        booted += bootSeconds;
        state.SetIterationTime(bootSeconds);
    }
    fs::remove_all(data);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["help_ms"] = 1000.0 * help / runs;
    state.counters["boot_ms"] = 1000.0 * booted / runs;
    state.counters["boot_over_help"] = help > 0.0 ? booted / help : 0.0;
}

void BM_WarmBootHeadlessAgainstHelp(benchmark::State& state) {
    WarmBootAgainstHelp(state, {"--headless"});
}
BENCHMARK(BM_WarmBootHeadlessAgainstHelp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Apply(WithSpread);

// In a window; needs a display (run under xvfb-run).
void BM_WarmBootWindowAgainstHelp(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    WarmBootAgainstHelp(state, {});
}
BENCHMARK(BM_WarmBootWindowAgainstHelp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Apply(WithSpread);

} // namespace
