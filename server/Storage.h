#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct StoredUser {
    std::string strId;
    std::string strName;
    std::string strEmail;
};

/// An authorization code as kept: only its hash, never the code itself.
struct AuthCode {
    std::string strCodeHash;
    std::string strChallenge;
    std::string strRedirectUri;
    std::string strUserId;
    std::int64_t nExpiresMs = 0;
};

/// One analytics event or crash report. A sender's (user id, sequence number) pair is stored once;
/// without both it is never taken for a repeat.
struct CollectedItem {
    std::optional<std::string> strUserId;
    std::optional<std::int64_t> nSeq;
    std::optional<std::int64_t> nTimeMs;
    std::string strName;   // event name, or the crash message
    std::string strDetail; // event parameters as JSON text, or the crash stack
};

/// Everything the service keeps, behind one interface so SQLite and PostgreSQL are interchangeable.
/// Every write is one transaction; every method may be called from any thread and throws on a database
/// failure (the request then answers 500).
class Storage {
public:
    enum class E_Collection { NONE = 0, EVENTS, CRASHES };

    virtual ~Storage() = default;

    /// The user with this e-mail (lower-cased), made with a new id when there is none; the name is updated.
    virtual StoredUser SignIn(const std::string& strName_, const std::string& strEmail_,
                              std::int64_t nNowMs_) = 0;
    [[nodiscard]] virtual std::optional<StoredUser> FindUser(const std::string& strId_) = 0;

    /// Also forgets codes that expired long ago.
    virtual void AddAuthCode(const AuthCode& code_) = 0;
    /// Marks the code used and returns it, if it exists, was never used and has not expired; a code is
    /// taken at most once however many requests race for it.
    virtual std::optional<AuthCode> TakeAuthCode(const std::string& strCodeHash_, std::int64_t nNowMs_) = 0;

    [[nodiscard]] virtual std::optional<std::string> ReadRecord(const std::string& strUserId_) = 0;
    virtual void WriteRecord(const std::string& strUserId_, const std::string& strJson_,
                             std::int64_t nNowMs_) = 0;

    /// Stores the items that are not repeats, all or none; returns how many were new.
    virtual int AddCollected(E_Collection eCollection_, const std::vector<CollectedItem>& listItems_,
                             std::int64_t nNowMs_) = 0;
    [[nodiscard]] virtual std::int64_t CountCollected(E_Collection eCollection_) = 0;

    /// Storage shared by several processes reports every record write, from any of them, to the callback
    /// (on its own thread) and answers true; storage private to this process answers false and the
    /// service reports its own writes.
    virtual bool WatchRecords(std::function<void(const std::string& strUserId_)> onChanged_) = 0;
    /// No callback runs once this returns.
    virtual void StopWatchingRecords() = 0;
};

} // namespace server
