#pragma once

#include "engine/routine/Routine.h"
#include "frame/Singleton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

/// The remote configuration: one JSON object of keys fetched over HTTP from `remoteConfig.url`, kept in
/// the player's folder ("remote_config.json") so that an offline start uses the last one fetched. Values
/// are read from what was last activated, else from the defaults. Main thread only.
class RemoteConfig : public Singleton<RemoteConfig> {
public:
    static constexpr const char* CACHE_FILE = "remote_config.json";
    /// Largest document accepted.
    static constexpr std::size_t MAX_BYTES = 64 * 1024;
    using FetchCallback = std::function<void(bool bFetched_)>;

    /// The values used while a key has been neither fetched nor cached.
    void SetDefaults(nlohmann::json defaults_);
    /// Fetches the document from the settings' address into the player's folder `folder_`; when that
    /// fails the cached one stands in. `onDone_` runs on the main thread with whether a fresh document came.
    void Fetch(const std::filesystem::path& folder_, FetchCallback onDone_);
    /// Makes the last fetched (or cached) values the ones read.
    void ActivateFetched();
    /// The active value of a key as an integer (a number, or a text that is a whole integer), else its
    /// default, else 0; a value of another kind counts as absent.
    [[nodiscard]] std::int64_t GetLong(const std::string& strKey_) const;
    /// Forgets fetched and active values and the defaults (tests).
    void Clear();

private:
    eng::Routine CoFetch(std::string strUrl_, std::filesystem::path folder_, FetchCallback onDone_);
    /// The document of a text, or null when it is not a JSON object.
    [[nodiscard]] static nlohmann::json ParseDocument(const std::string& strText_);
    void ReadCache(const std::filesystem::path& folder_);
    static void WriteCache(const std::filesystem::path& folder_, const std::string& strText_);

    nlohmann::json _defaults = nlohmann::json::object();
    nlohmann::json _fetched = nlohmann::json::object();
    nlohmann::json _active = nlohmann::json::object();
};
