/*
 * Moves configuration values through three JSON objects: a fetch or the cache file fills the
 * fetched one, ActivateFetched copies it to the active one, and GetLong reads the active one
 * before the defaults. A fetch therefore changes nothing a reader sees until it is activated.
 * Fetch reads the cache at once when no address is set, and otherwise starts a coroutine that
 * falls back to the cache on failure.
 */
#include "services/RemoteConfig.h"

#include "engine/net/WebRequest.h"
#include "engine/storage/LocalFile.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "frame/NexoSDK.h"

#include <charconv>
#include <span>

namespace {
// Accepts a text only when the whole of it is a number in range: "12" passes, while "12a", " 12"
// and "+12" fail.
bool ParseInteger(const std::string& strText_, std::int64_t& nValue_) {
    const char* end = strText_.data() + strText_.size();
    const auto [ptr, error] = std::from_chars(strText_.data(), end, nValue_);
    return error == std::errc() && ptr == end && !strText_.empty();
}
} // namespace

void RemoteConfig::SetDefaults(nlohmann::json defaults_) {
    // Anything but an object is replaced by an empty one, so lookups simply find no key.
    _defaults = defaults_.is_object() ? std::move(defaults_) : nlohmann::json::object();
}

void RemoteConfig::Fetch(const std::filesystem::path& folder_, FetchCallback onDone_) {
    const GameSettings& settings = *GameSettings::Instance();
    const std::string strUrl = settings.Has("remoteConfig.url") ? settings.GetString("remoteConfig.url") : "";
    if (strUrl.empty()) {
        Debug::Log("remote config: no address set; the cached values stand");
        ReadCache(folder_);
        if (onDone_) {
            // False means no fresh document, even when the cache has just supplied values.
            onDone_(false);
        }
        return;
    }
    NexoSDK::Instance()->StartCoroutine(CoFetch(strUrl, folder_, std::move(onDone_)));
}

// The parameters are taken by value because the coroutine outlives the call that started it.
eng::Routine RemoteConfig::CoFetch(std::string strUrl_, std::filesystem::path folder_,
                                   FetchCallback onDone_) {
    eng::WebRequestOptions options;
    options.timeout =
        std::chrono::seconds(GameSettings::Instance()->GetPositiveInt("net.requestTimeoutSeconds", 60));
    options.maxResponseBytes = MAX_BYTES;
    auto operation = eng::WebRequest::Get(strUrl_, options);
    co_await operation;
    // A failed request becomes an empty text, which does not parse, so it shares the fallback
    // branch with a reply that is not a JSON object.
    const std::string strText = operation->Succeeded() ? operation->Text() : std::string();
    nlohmann::json document = ParseDocument(strText);
    const bool bFetched = !document.is_null();
    if (bFetched) {
        _fetched = std::move(document);
        // The received text is stored as it came, and only after it has parsed.
        WriteCache(folder_, strText);
    } else {
        Debug::Log("remote config: not fetched (" +
                   (operation->error.empty() ? std::string("not a JSON object") : operation->error) +
                   "); the cached values stand");
        ReadCache(folder_);
    }
    if (onDone_) {
        onDone_(bFetched);
    }
}

nlohmann::json RemoteConfig::ParseDocument(const std::string& strText_) {
    // With exceptions turned off, bad text gives a discarded value, which is not an object and so
    // becomes null.
    nlohmann::json document = nlohmann::json::parse(strText_, nullptr, false);
    return document.is_object() ? document : nlohmann::json();
}

void RemoteConfig::ReadCache(const std::filesystem::path& folder_) {
    std::vector<std::uint8_t> bytes;
    std::string strError;
    // A file that is missing or cannot be read leaves the fetched values as they were, without a
    // log line.
    if (eng::LocalFile::Read(folder_ / CACHE_FILE, MAX_BYTES, bytes, strError) !=
        eng::LocalFile::ReadStatus::Read) {
        return;
    }
    nlohmann::json document = ParseDocument({bytes.begin(), bytes.end()});
    if (document.is_null()) {
        Debug::LogWarning("remote config: the cached document is damaged; it is ignored");
        return;
    }
    _fetched = std::move(document);
}

void RemoteConfig::WriteCache(const std::filesystem::path& folder_, const std::string& strText_) {
    std::string strError;
    const auto* data = reinterpret_cast<const std::uint8_t*>(strText_.data());
    if (!eng::LocalFile::Replace(folder_ / CACHE_FILE, std::span(data, strText_.size()),
                                 folder_ / (std::string(CACHE_FILE) + ".tmp"), strError)) {
        Debug::LogWarning("remote config: cannot keep the document: " + strError);
    }
}

void RemoteConfig::ActivateFetched() {
    // A copy, so a later fetch cannot alter the values in use.
    _active = _fetched;
}

std::int64_t RemoteConfig::GetLong(const std::string& strKey_) const {
    // An active value that is no integer falls through to the default: with "abc" active and 7 as
    // default the result is 7.
    for (const nlohmann::json* values : {&_active, &_defaults}) {
        const auto found = values->find(strKey_);
        if (found == values->end()) {
            continue;
        }
        if (found->is_number()) {
            // Fractions are cut towards zero: 2.9 gives 2.
            return found->is_number_float() ? static_cast<std::int64_t>(found->get<double>())
                                            : found->get<std::int64_t>();
        }
        std::int64_t nValue = 0;
        if (found->is_string() && ParseInteger(found->get_ref<const std::string&>(), nValue)) {
            return nValue;
        }
    }
    return 0;
}

void RemoteConfig::Clear() {
    _defaults = nlohmann::json::object();
    _fetched = nlohmann::json::object();
    _active = nlohmann::json::object();
}
