#pragma once

#include "frame/LogDump.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>

/// The game's log. Every line goes to the console, to a list of the last 100 lines and to this run's
/// file "Log/yyyyMMdd_HHmmss_Nexo.txt" under the persistent data folder (the newest MAX_RUN_FILE such
/// files are kept). Errors and exceptions also go to
/// the crash-report sink. A line reads "yyyy/MM/dd,HH:mm:ss.fff,Type.Method(),message" and, with context
/// objects, ",\"<dump>\"", ending "\r\n".
class Debug {
public:
    static constexpr std::size_t MAX_LOG_LINE = 100;
    /// Run files kept in the folder "Log" (the oldest go when a run starts its file).
    static constexpr std::size_t MAX_RUN_FILE = 30;
    using CrashSink = std::function<void(const std::string&)>;

    /// A message and the place that logs it (filled in at the call site).
    struct Message {
        std::string text;
        std::source_location where;
        Message(const char* text_, std::source_location where_ = std::source_location::current())
            : text(text_ ? text_ : ""), where(where_) {}
        Message(std::string text_, std::source_location where_ = std::source_location::current())
            : text(std::move(text_)), where(where_) {}
    };

    template <typename... Contexts> static void Log(Message message, const Contexts&... contexts) {
        if (bWrite) {
            Write(Level::Log, message, DumpOf(contexts...));
        }
    }
    template <typename... Contexts> static void LogWarning(Message message, const Contexts&... contexts) {
        if (bWrite) {
            Write(Level::Warning, message, DumpOf(contexts...));
        }
    }
    template <typename... Contexts> static void LogError(Message message, const Contexts&... contexts) {
        Write(Level::Error, message, DumpOf(contexts...));
        RecordCustomException(message.text);
    }
    /// An exception: empty text with the exception's text as context; its text goes to the crash sink.
    static void LogException(const std::exception& exception,
                             std::source_location where = std::source_location::current());
    /// A line for the crash-report service only.
    static void RecordCustomException(const std::string& strMessage_);

    /// Enables Log and LogWarning (errors and exceptions are written regardless).
    static inline bool bWrite = true;

    /// The last lines, oldest first.
    [[nodiscard]] static std::deque<std::string> logList();
    /// Where this run's file is (empty until the first line, or when it could not be made).
    [[nodiscard]] static std::string localFilePath();

    /// Starts a run's log under a persistent data folder: the next line opens a new file there.
    static void StartRun(const std::filesystem::path& persistentDataPath);
    /// Where error lines go once the crash-report service is up; until then a local file.
    static void SetCrashReportSink(CrashSink sink);
    /// Routes the engine's own log lines through this log.
    static void CaptureEngineLog();

    /// "Type.Method()" of a function signature as the compiler writes it.
    [[nodiscard]] static std::string CallerName(std::string_view functionSignature);

private:
    enum class Level { Log, Warning, Error };

    template <typename... Contexts> static std::string DumpOf(const Contexts&... contexts) {
        if constexpr (sizeof...(Contexts) == 0) {
            return {};
        } else {
            LogDump dump;
            int position = 0;
            (dump.Context(position++, contexts), ...);
            return dump.Text();
        }
    }
    static void Write(Level level, const Message& message, const std::string& dump);
    static void WriteLine(Level level, const std::string& caller, const std::string& text,
                          const std::string& dump);
};
