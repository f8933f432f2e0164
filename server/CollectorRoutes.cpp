/*
 * Binds the two collector addresses to one handler that differs only in the collection it is
 * given. A request passes the size check, then the content check, then storage, and is answered
 * 413, 400 or 200 accordingly. The handlers capture this object, so it must live as long as the
 * server can call them.
 */
#include "server/CollectorRoutes.h"

#include "server/CollectorBatch.h"
#include "server/HttpReply.h"

#include <nlohmann/json.hpp>

namespace server {

void CollectorRoutes::Install(httplib::Server& http_) {
    http_.Post("/analytics/events", [this](const httplib::Request& req_, httplib::Response& res_) {
        Collect(Storage::E_Collection::EVENTS, req_, res_);
    });
    http_.Post("/crash/reports", [this](const httplib::Request& req_, httplib::Response& res_) {
        Collect(Storage::E_Collection::CRASHES, req_, res_);
    });
}

void CollectorRoutes::Collect(Storage::E_Collection eCollection_, const httplib::Request& req_,
                              httplib::Response& res_) {
    // Comes before the batch is built, so no JSON tree is made from an oversized body.
    if (req_.body.size() > CollectorBatch::MAX_BODY_BYTES) {
        HttpReply::Error(res_, 413, "a batch is at most 1 MiB");
        return;
    }
    const CollectorBatch batch(eCollection_, req_.body);
    if (!batch.problem().empty()) {
        HttpReply::Error(res_, 400, batch.problem());
        return;
    }
    const int nStored = _context.storage.AddCollected(eCollection_, batch.items(), _context.nowMs());
    // "accepted" counts repeats too: the sender may forget the whole batch.
    HttpReply::Json(res_, 200, {{"accepted", batch.items().size()}, {"stored", nStored}});
}

} // namespace server
