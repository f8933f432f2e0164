/*
 * Reads and writes a player's node over HTTP and opens streams on it. CoGetValue and CoSetRawJson
 * differ only in method and body and both await CoRequest, which fills the caller's Snapshot with
 * either an error or the answer's text. The address and time limit come from _config, so Configure
 * has to run before the first request.
 */
#include "platform/RealtimeDatabase.h"

#include "engine/net/WebRequest.h"
#include "platform/SocialLogin.h"

#include <nlohmann/json.hpp>

namespace platform {

RealtimeDatabase& RealtimeDatabase::Instance() {
    static RealtimeDatabase database;
    return database;
}

std::string RealtimeDatabase::NodePath(const std::string& strUserId_) {
    return "/users/" + SocialLogin::UrlEncode(strUserId_);
}

eng::Routine RealtimeDatabase::CoGetValue(std::string strUserId_, std::string strToken_,
                                          std::shared_ptr<Snapshot> result_) {
    co_await CoRequest("GET", std::move(strUserId_), std::move(strToken_), {}, std::move(result_));
}

eng::Routine RealtimeDatabase::CoSetRawJson(std::string strUserId_, std::string strToken_,
                                            std::string strJson_, std::shared_ptr<Snapshot> result_) {
    co_await CoRequest("PUT", std::move(strUserId_), std::move(strToken_), std::move(strJson_),
                       std::move(result_));
}

eng::Routine RealtimeDatabase::CoRequest(std::string strMethod_, std::string strUserId_,
                                         std::string strToken_, std::string strBody_,
                                         std::shared_ptr<Snapshot> result_) {
    // Worked out before the body is moved into the request; a GET has no body and so names no
    // type.
    const std::string contentType = strBody_.empty() ? "" : "application/json";
    auto request = eng::WebRequest::Send(
        _config.serviceAddress + NodePath(strUserId_),
        {std::move(strMethod_), std::move(strBody_), contentType, {SocialLogin::BearerHeader(strToken_)}},
        SocialLogin::RequestOptions(_config.requestTimeLimit));
    co_await request;
    if (!request->Succeeded()) {
        result_->strError = request->error;
        co_return;
    }
    // Passing false turns off exceptions, so bad text gives a discarded value. The parse is only a
    // check: the caller gets the text unchanged, and a PUT's answer has to pass it too.
    if (nlohmann::json::parse(request->Text(), nullptr, false).is_discarded()) {
        result_->strError = "the answer is not JSON";
        co_return;
    }
    result_->strRawJson = request->Text();
}

std::unique_ptr<DatabaseListener> RealtimeDatabase::ListenValueChanged(const std::string& strUserId_,
                                                                       const std::string& strToken_,
                                                                       DatabaseListener::Callback onEvent_) {
    return std::make_unique<DatabaseListener>(_config.serviceAddress, NodePath(strUserId_) + "/stream",
                                              strToken_, std::move(onEvent_));
}

} // namespace platform
