/*
 * Serves one JSON record per user: read it, replace it, or watch it as a stream of server-sent
 * events. Each handler first goes through RequireOwner, and the user id it returns is the key for
 * storage and the hub. Write stores the record before it calls onRecordWritten, while Watch sends
 * the stored record first and then what its subscription yields. The handlers keep references to
 * this object and the hub, so both must outlive the server's requests.
 */
#include "server/DatabaseRoutes.h"

#include "server/HttpReply.h"
#include "server/Storage.h"
#include "server/StreamHub.h"
#include "server/UserDataShape.h"

#include <nlohmann/json.hpp>

namespace server {

void DatabaseRoutes::Install(httplib::Server& http_) {
    // The group stops at a slash, so this pattern does not also take the /stream address.
    http_.Get(R"(/users/([^/]+))",
              [this](const httplib::Request& req_, httplib::Response& res_) { Read(req_, res_); });
    http_.Put(R"(/users/([^/]+))",
              [this](const httplib::Request& req_, httplib::Response& res_) { Write(req_, res_); });
    http_.Get(R"(/users/([^/]+)/stream)",
              [this](const httplib::Request& req_, httplib::Response& res_) { Watch(req_, res_); });
}

std::string DatabaseRoutes::StreamMessage(const std::optional<std::string>& strRecord_) {
    // The record is put in as it stands, so it must be JSON on a single line: a line break would
    // end the data field early. The blank line at the end closes the event.
    return "event: put\ndata: {\"path\":\"/\",\"data\":" + strRecord_.value_or("null") + "}\n\n";
}

// An empty result means the caller must return without touching the response; on a mismatch the
// 403 is already set.
std::optional<std::string> DatabaseRoutes::RequireOwner(const httplib::Request& req_,
                                                        httplib::Response& res_) {
    std::optional<std::string> strUserId = HttpReply::RequireUser(req_, res_, _context);
    if (strUserId && *strUserId != req_.matches[1].str()) {
        HttpReply::Error(res_, 403, "forbidden: a token reads and writes only its own user");
        return std::nullopt;
    }
    return strUserId;
}

void DatabaseRoutes::Read(const httplib::Request& req_, httplib::Response& res_) {
    if (const auto strUserId = RequireOwner(req_, res_)) {
        // A user without a record gets the JSON value null with status 200, not a 404.
        HttpReply::JsonText(res_, 200, _context.storage.ReadRecord(*strUserId).value_or("null"));
    }
}

void DatabaseRoutes::Write(const httplib::Request& req_, httplib::Response& res_) {
    const auto strUserId = RequireOwner(req_, res_);
    if (!strUserId) {
        return;
    }
    if (req_.body.size() > MAX_RECORD_BYTES) {
        HttpReply::Error(res_, 413, "a record is at most 64 KiB");
        return;
    }
    const nlohmann::json record = nlohmann::json::parse(req_.body, nullptr, false);
    if (record.is_discarded()) {
        HttpReply::Error(res_, 400, "the body is not JSON");
        return;
    }
    if (const std::string strProblem = UserDataShape::Check(record); !strProblem.empty()) {
        HttpReply::Error(res_, 400, strProblem);
        return;
    }
    // Stored, handed to the callback and answered as the same compact text, not as the bytes the
    // client sent. dump() without an indent escapes line breaks in strings, so the text fits one
    // stream line.
    const std::string strJson = record.dump();
    _context.storage.WriteRecord(*strUserId, strJson, _context.nowMs());
    // Runs only after WriteRecord has returned; if that throws, nothing is announced.
    _context.onRecordWritten(*strUserId, strJson);
    HttpReply::JsonText(res_, 200, strJson);
}

void DatabaseRoutes::Watch(const httplib::Request& req_, httplib::Response& res_) {
    const auto strUserId = RequireOwner(req_, res_);
    if (!strUserId) {
        return;
    }
    // Subscribed before the first read, so a save between the two is not missed (at worst seen twice).
    StreamHub& hub = _context.hub;
    std::shared_ptr<StreamHub::Subscription> subscription = hub.Subscribe(*strUserId);
    // No subscription means that the hub has no room, and the client is told to wait 30 seconds.
    if (!subscription) {
        res_.set_header("Retry-After", "30");
        HttpReply::Error(res_, 503, "too many open streams: try again later");
        return;
    }
    std::string strFirst = StreamMessage(_context.storage.ReadRecord(*strUserId));
    res_.set_header("Cache-Control", "no-cache");
    // The server calls the provider again and again until it returns false or calls done(). Both
    // lambdas share the subscription, and the second one gives it back to the hub when the
    // response ends, whether or not it succeeded.
    res_.set_chunked_content_provider(
        "text/event-stream",
        [subscription, strFirst = std::move(strFirst),
         heartbeat = _heartbeat](std::size_t, httplib::DataSink& sink_) mutable {
            // True only on the first call: the text is cleared after sending, so later calls go on
            // to wait for messages.
            if (!strFirst.empty()) {
                const bool bWritten = sink_.write(strFirst.data(), strFirst.size());
                strFirst.clear();
                return bWritten;
            }
            const std::optional<std::string> strMessage = subscription->Next(heartbeat);
            // Asked after the wait, because the subscription may close during it; a message
            // returned by that same wait is then not sent.
            if (subscription->IsClosed()) {
                sink_.done();
                return true;
            }
            // A comment line now and then finds a client that went away.
            const std::string strText = strMessage.value_or(": keep-alive\n\n");
            return sink_.write(strText.data(), strText.size());
        },
        [&hub, subscription](bool) { hub.Unsubscribe(subscription); });
}

} // namespace server
