/*
 * Layers JSON files into one in-memory object and answers typed lookups from it. Load empties the
 * object, merges the package file and then each override file, so later files win key by key.
 * Merge changes the object only after a whole file has been read and parsed. The getters check a
 * value's type before converting it and fall back to a default or an empty result.
 */
#include "frame/GameSettings.h"

#include "engine/storage/LocalFile.h"
#include "frame/BoundedJsonParser.h"
#include "frame/Debug.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

bool GameSettings::Load(const std::filesystem::path& packageFolder_,
                        const std::vector<std::filesystem::path>& overrideFolders_) {
    // Starting afresh also drops values put in earlier with Set.
    _values = nlohmann::json::object();
    const bool loaded = Merge(packageFolder_ / FILE_NAME, true);
    for (const std::filesystem::path& folder : overrideFolders_) {
        std::error_code error;
        // An empty folder would turn the path into a bare "settings.json", looked up in the
        // working directory. The error_code form of exists reports a failure as false instead of
        // throwing.
        if (!folder.empty() && std::filesystem::exists(folder / FILE_NAME, error) &&
            Merge(folder / FILE_NAME, false)) {
            Debug::Log("settings overridden by " + (folder / FILE_NAME).string());
        }
    }
    // Only the package file decides the result; overrides are merged even when it failed.
    return loaded;
}

bool GameSettings::Merge(const std::filesystem::path& file, bool required) {
    const std::string ignored = required ? "" : "; ignored";
    std::vector<std::uint8_t> bytes;
    std::string error;
    const eng::LocalFile::ReadStatus read = eng::LocalFile::Read(file, MAX_FILE_BYTES, bytes, error);
    if (read == eng::LocalFile::ReadStatus::Missing) {
        if (required) {
            Debug::LogError("settings file missing: " + file.string());
        }
        return false;
    }
    if (read != eng::LocalFile::ReadStatus::Read) {
        Debug::LogError("settings file " + file.string() + " cannot be used (" + error + ")" + ignored);
        return false;
    }
    // The reason names a place, never the text: the file holds secrets.
    const std::optional<nlohmann::json> parsed = BoundedJsonParser::ParseText(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), MAX_DEPTH, error);
    if (!parsed || !parsed->is_object()) {
        Debug::LogError("settings file " + file.string() + " is broken (" +
                        (parsed ? "not an object" : error) + ")" + ignored);
        return false;
    }
    for (const auto& [key, value] : parsed->items()) {
        // Replaces the whole value under a top-level key: a list of one entry over a list of three
        // leaves one entry, not four.
        _values[key] = value;
    }
    return true;
}

std::string GameSettings::GetString(const std::string& key_) const {
    const auto it = _values.find(key_);
    if (it == _values.end() || !it->is_string()) {
        Debug::LogError("setting missing: " + key_);
        return {};
    }
    return it->get<std::string>();
}

int GameSettings::GetInt(const std::string& key_, int default_) const {
    const auto it = _values.find(key_);
    // A number written as 3.0 is not an integer to the JSON library, so it gives the default,
    // without a log.
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : default_;
}

int GameSettings::GetPositiveInt(const std::string& key_, int default_) const {
    const auto it = _values.find(key_);
    if (it == _values.end()) {
        return default_;
    }
    // The type test comes first because get throws on a non-number. The range is checked in 64
    // bits before narrowing: 3000000000 does not fit an int and gives the default.
    if (!it->is_number_integer() || it->get<std::int64_t>() <= 0 ||
        it->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        Debug::LogWarning("setting " + key_ + " must be a positive integer; using " +
                          std::to_string(default_));
        return default_;
    }
    return it->get<int>();
}

std::vector<std::string> GameSettings::GetStringList(const std::string& key_) const {
    const auto it = _values.find(key_);
    std::vector<std::string> list;
    if (it == _values.end() || !it->is_array()) {
        Debug::LogError("setting missing: " + key_);
        return list;
    }
    for (const auto& entry : *it) {
        // Entries that are not texts are skipped without a log, so the result can be shorter than
        // the list in the file.
        if (entry.is_string()) {
            list.push_back(entry.get<std::string>());
        }
    }
    return list;
}

bool GameSettings::IsSecret(const std::string& key_) {
    for (const char* marker : {"Password", "Key", "Secret", "Token"}) {
        // Matches anywhere in the name and minds capitals, so a new secret setting needs one of
        // these words, spelled this way, in its key to be masked.
        if (key_.find(marker) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string GameSettings::Describe() const {
    std::string text;
    for (const auto& [key, value] : _values.items()) {
        text += key + "=" + (IsSecret(key) ? std::string("(hidden)") : value.dump()) + "\n";
    }
    return text;
}
