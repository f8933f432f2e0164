/*
 * Sends log lines to one process-wide sink, or to standard error while none is installed. The
 * level shortcuts all funnel into Write, which shares a mutex with SetSink, so another thread
 * cannot swap the sink in the middle of a line. LogCapture installs itself through SetSink and
 * puts back the sink it found, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {

namespace {

// Recursive so that a sink may itself log; held while the sink runs so lines never interleave.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// Built on first use, so logging from another file's static initialiser finds it ready; callers
// hold SinkMutex.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::Info(std::string_view module, std::string_view message) {
    Write(LogLevel::Info, module, message);
}
void Log::Warning(std::string_view module, std::string_view message) {
    Write(LogLevel::Warning, module, message);
}
void Log::Error(std::string_view module, std::string_view message) {
    Write(LogLevel::Error, module, message);
}

void Log::Write(LogLevel level, std::string_view module, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    if (const Sink& sink = CurrentSink()) {
        sink(level, module, message);
        return;
    }
    // A string_view need not end in a null character, so %.*s is given each length, as an int.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), static_cast<int>(module.size()),
                 module.data(), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, std::string_view module, std::string_view message) {
        std::string line = std::string(module) + ": " + std::string(message);
        _entries.push_back({level, line});
        _lines.push_back(std::move(line));
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : _lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(LogLevel atLeast) const {
    int count = 0;
    for (const auto& entry : _entries) {
        // Relies on the declaration order of LogLevel: with one Info and two Error entries,
        // Count(LogLevel::Warning) gives 2.
        if (entry.level >= atLeast) {
            ++count;
        }
    }
    return count;
}

} // namespace eng
