#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Severity of an engine log line.
enum class LogLevel { Info, Warning, Error };

/// The engine's log: every line names its module ("eng.Ref", "eng.Routine"…). The game installs a sink
/// that forwards to its own debug log; without one, lines go to standard error.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view module, std::string_view message)>;

    static void Info(std::string_view module, std::string_view message);
    static void Warning(std::string_view module, std::string_view message);
    static void Error(std::string_view module, std::string_view message);
    static void Write(LogLevel level, std::string_view module, std::string_view message);

    /// Replaces the sink; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

/// Collects log lines while alive (tests use it to check what was reported); restores the old sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every captured line as "module: message".
    [[nodiscard]] const std::vector<std::string>& Lines() const { return _lines; }
    /// True when some captured line contains the text.
    [[nodiscard]] bool Contains(std::string_view text) const;
    /// Number of captured lines of at least the given level.
    [[nodiscard]] int Count(LogLevel atLeast) const;

private:
    struct Entry {
        LogLevel level;
        std::string line;
    };
    std::vector<Entry> _entries;
    std::vector<std::string> _lines;
    Log::Sink _previous;
};

} // namespace eng
