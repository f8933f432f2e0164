#pragma once

#include "frame/Singleton.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

/// The build's settings (outside-service ids and keys, server addresses, the cipher password, store
/// addresses, the package id): one file "settings.json" in the application package holds the defaults; a
/// "settings.json" in each override folder (the user's configuration folder, then the persistent data
/// folder) may override any of them. Secret values are never logged.
class GameSettings : public Singleton<GameSettings> {
public:
    /// Reads the package file, then each override folder's file over it in order (later ones win; empty
    /// folders and missing files are skipped); false (logged) when the package file is missing or broken.
    /// A broken override file is logged and ignored. Only regular files of at most MAX_FILE_BYTES nesting
    /// at most MAX_DEPTH deep are read; a parse error is logged by line and column, never with the text.
    bool Load(const std::filesystem::path& packageFolder_,
              const std::vector<std::filesystem::path>& overrideFolders_);

    [[nodiscard]] bool Has(const std::string& key_) const { return _values.contains(key_); }
    /// The text of a key; empty (logged) when it is missing or not a text.
    [[nodiscard]] std::string GetString(const std::string& key_) const;
    [[nodiscard]] int GetInt(const std::string& key_, int default_) const;
    /// A count, size or time-out that must be above 0: the default when the key is missing, and also
    /// (logged) when its value is not a positive integer (a time-out of 0 would mean "wait for ever").
    [[nodiscard]] int GetPositiveInt(const std::string& key_, int default_) const;
    [[nodiscard]] std::vector<std::string> GetStringList(const std::string& key_) const;
    /// Keys whose values must not appear in logs.
    [[nodiscard]] static bool IsSecret(const std::string& key_);
    /// "key=value" lines with secrets masked, for the log.
    [[nodiscard]] std::string Describe() const;

    /// Replaces one value (tests, and tools that run without a package).
    void Set(const std::string& key_, nlohmann::json value_) { _values[key_] = std::move(value_); }

    static constexpr const char* FILE_NAME = "settings.json";
    /// Largest settings file read, and its deepest nesting (the file is one flat object of keys).
    static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;
    static constexpr std::size_t MAX_DEPTH = 16;

private:
    bool Merge(const std::filesystem::path& file, bool required);

    nlohmann::json _values = nlohmann::json::object();
};
