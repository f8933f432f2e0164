/*
 * Turns log calls into single text lines and fans them out to the console, a bounded in-memory
 * list and a per-run file. Writes from game code and from the engine's log sink meet in WriteLine,
 * which does its work under the one lock of the shared State. StartRun supplies the folder, and
 * the file itself is opened lazily by the next line written. Error reports take a second path
 * through RecordCustomException, to an installed sink or, without one, to a local file.
 */
#include "frame/Debug.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

namespace {

// Also the filter for pruning: crash_reports.txt sits in the same folder but lacks this ending, so
// it is not counted or removed.
constexpr const char* RUN_FILE_SUFFIX = "_Nexo.txt";

// unique_ptr skips its deleter for a null pointer, so fclose never receives null after a failed
// open.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The shared state of the log; engine lines may arrive from worker threads, so one lock guards it.
struct State {
    std::mutex lock;
    std::filesystem::path persistentDataPath;
    // Set on the first attempt, successful or not, so a failed open is not repeated for every
    // line; StartRun clears it.
    bool fileTried = false;
    std::unique_ptr<std::FILE, FileCloser> file;
    std::string filePath;
    std::deque<std::string> lines;
    Debug::CrashSink crashSink;
};

// Built on first use, so logging works even from another file's static initialisers.
State& TheState() {
    static State state;
    return state;
}

// Seconds and milliseconds come from the same clock reading; two readings could straddle a second
// and give a stamp almost a second off.
std::tm LocalNow(int* millis) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    *millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, whose result is shared between threads.
    localtime_r(&seconds, &local);
    return local;
}

// strftime returns 0 when the result does not fit the buffer, which yields an empty string here.
std::string Format(const std::tm& time, const char* pattern) {
    char buffer[64];
    const std::size_t length = std::strftime(buffer, sizeof buffer, pattern, &time);
    return std::string(buffer, length);
}

// Removes the oldest run files so that at most MAX_RUN_FILE stay; their names sort by start time.
void RemoveOldRunFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> runs;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range, so nothing is
    // removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().ends_with(RUN_FILE_SUFFIX)) {
            runs.push_back(entry.path());
        }
    }
    if (runs.size() <= Debug::MAX_RUN_FILE) {
        return;
    }
    std::sort(runs.begin(), runs.end());
    // With 31 files and a limit of 30, only i = 0 passes (0 + 30 < 31), so just the oldest goes.
    for (std::size_t i = 0; i + Debug::MAX_RUN_FILE < runs.size(); ++i) {
        std::filesystem::remove(runs[i], error);
    }
}

// Opens this run's file once; a file that already exists (two runs in one second) or a full disk leaves
// the run without a file, said once.
void OpenFileOnce(State& state) {
    // An empty folder path returns before the attempt is marked, so lines logged ahead of StartRun
    // do not use up the single try.
    if (state.fileTried || state.persistentDataPath.empty()) {
        return;
    }
    state.fileTried = true;
    int millis = 0;
    const std::tm now = LocalNow(&millis);
    const std::filesystem::path folder = state.persistentDataPath / "Log";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = folder / (Format(now, "%Y%m%d_%H%M%S") + RUN_FILE_SUFFIX);
    // The "x" makes fopen fail when the file exists, instead of truncating another run's log.
    state.file.reset(std::fopen(path.c_str(), "wbx"));
    if (!state.file) {
        // Printed directly because the caller holds the lock; going through Debug here would lock
        // the same non-recursive mutex again.
        std::fprintf(stderr, "Debug: cannot create the log file %s; logging to the console and memory only\n",
                     path.c_str());
        return;
    }
    state.filePath = path.string();
    // Runs after the new file exists, so that file counts towards the limit.
    RemoveOldRunFiles(folder);
}

// The caller must hold the lock. The stream does not create folders, so this relies on
// OpenFileOnce having made "Log"; LogError and LogException write their line first.
void DefaultCrashSink(State& state, const std::string& line) {
    if (state.persistentDataPath.empty()) {
        return;
    }
    std::ofstream out(state.persistentDataPath / "Log" / "crash_reports.txt",
                      std::ios::app | std::ios::binary);
    out << line << "\r\n";
}

} // namespace

// Cuts at the first parenthesis, drops template arguments, then keeps what follows the last space
// and the last two names. "std::map<int, int> ns::Foo::Bar(int)" becomes "std::map ns::Foo::Bar",
// then "ns::Foo::Bar", then "Foo.Bar()". A free function has no "::" left and gives just "Name()".
std::string Debug::CallerName(std::string_view signature) {
    // "void PixelManager::MakeGroup(int)" -> "PixelManager.MakeGroup()"; lambdas keep their enclosing method.
    // clang names an anonymous namespace "(anonymous namespace)", which is no parameter list.
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    std::string unnamed(signature);
    for (std::size_t at = unnamed.find(anonymous); at != std::string::npos; at = unnamed.find(anonymous)) {
        unnamed.erase(at, anonymous.size());
    }
    std::string_view head = std::string_view(unnamed).substr(0, unnamed.find('('));
    std::string cleaned;
    // Nesting depth of template brackets. They must go before the search for the last space, since
    // arguments can contain spaces and "::" of their own.
    int angle = 0;
    for (char c : head) {
        if (c == '<') {
            ++angle;
        } else if (c == '>') {
            --angle;
        } else if (angle == 0) {
            cleaned += c;
        }
    }
    const std::size_t space = cleaned.rfind(' ');
    if (space != std::string::npos) {
        cleaned = cleaned.substr(space + 1);
    }
    const std::size_t last = cleaned.rfind("::");
    if (last == std::string::npos) {
        return cleaned + "()";
    }
    const std::string method = cleaned.substr(last + 2);
    const std::string scope = cleaned.substr(0, last);
    const std::size_t previous = scope.rfind("::");
    const std::string type = previous == std::string::npos ? scope : scope.substr(previous + 2);
    return type + "." + method + "()";
}

void Debug::Write(Level level, const Message& message, const std::string& dump) {
    WriteLine(level, CallerName(message.where.function_name()), message.text, dump);
}

// Does not look at bWrite; callers filter beforehand. The lock is held to the end, so lines from
// different threads neither interleave nor differ in order between the outputs.
void Debug::WriteLine(Level level, const std::string& caller, const std::string& text,
                      const std::string& dump) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    OpenFileOnce(state);
    int millis = 0;
    const std::tm now = LocalNow(&millis);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d,", millis);
    std::string line = Format(now, "%Y/%m/%d,%H:%M:%S") + fraction + caller + "," + text;
    if (!dump.empty()) {
        line += ",\"" + dump + "\"";
    }
    std::fprintf(level == Level::Log ? stdout : stderr, "%s%s\n",
                 level == Level::Error ? "[error] " : (level == Level::Warning ? "[warning] " : ""),
                 line.c_str());
    state.lines.push_back(line);
    // One line is added per call, so removing one is enough to hold the limit.
    if (state.lines.size() > MAX_LOG_LINE) {
        state.lines.pop_front();
    }
    if (state.file) {
        std::fputs((line + "\r\n").c_str(), state.file.get());
        // Flushing each line hands it to the system at once, so it is not lost in the process's
        // buffer if the game crashes.
        std::fflush(state.file.get());
    }
}

void Debug::LogException(const std::exception& exception, std::source_location where) {
    LogDump dump;
    dump.Context(0, std::string(exception.what()));
    WriteLine(Level::Error, CallerName(where.function_name()), "", dump.Text());
    // typeid on a reference to a polymorphic class gives the dynamic type, so the report names the
    // thrown class rather than std::exception.
    RecordCustomException(std::string(eng::TypeName(typeid(exception))) + ": " + exception.what());
}

void Debug::RecordCustomException(const std::string& strMessage_) {
    State& state = TheState();
    const std::string line = "RecordCustomException::" + strMessage_;
    // The sink is copied under the lock and called after its release, so it may log through Debug
    // without deadlocking, and replacing it meanwhile does not destroy the one running.
    CrashSink sink;
    {
        std::lock_guard guard(state.lock);
        sink = state.crashSink;
        if (!sink) {
            DefaultCrashSink(state, line);
            return;
        }
    }
    sink(line);
}

// Returns a copy, because other threads may change the list as soon as the lock is released.
std::deque<std::string> Debug::logList() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    return state.lines;
}

std::string Debug::localFilePath() {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    return state.filePath;
}

void Debug::StartRun(const std::filesystem::path& persistentDataPath) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.persistentDataPath = persistentDataPath;
    // Closes the previous run's file. The crash sink is left in place across runs.
    state.file.reset();
    state.filePath.clear();
    state.fileTried = false;
    state.lines.clear();
}

// An empty sink brings back the local file.
void Debug::SetCrashReportSink(CrashSink sink) {
    State& state = TheState();
    std::lock_guard guard(state.lock);
    state.crashSink = std::move(sink);
}

void Debug::CaptureEngineLog() {
    eng::Log::SetSink([](eng::LogLevel level, std::string_view module, std::string_view message) {
        const Level mapped = level == eng::LogLevel::Error
                                 ? Level::Error
                                 : (level == eng::LogLevel::Warning ? Level::Warning : Level::Log);
        // Applies the same rule as Log and LogWarning, since WriteLine itself does not filter:
        // errors pass even with bWrite off.
        if (mapped != Level::Error && !bWrite) {
            return;
        }
        WriteLine(mapped, std::string(module) + "()", std::string(message), {});
        if (mapped == Level::Error) {
            RecordCustomException(std::string(module) + ": " + std::string(message));
        }
    });
}
