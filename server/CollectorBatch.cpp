/*
 * Turns the body of a posted batch into a list of items ready for storage, or into one text that
 * says what is wrong. The constructor runs Read, which checks the outer shape, then takes each
 * item through ReadCommon and the reader for its kind. The readers return an empty text for
 * success, and the first text that is not empty stops the whole batch.
 */
#include "server/CollectorBatch.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

// Counts from zero, as the array does: a fault in the second item starts with "item 1: ".
std::string Position(std::size_t nIndex_) {
    return "item " + std::to_string(nIndex_) + ": ";
}

} // namespace

CollectorBatch::CollectorBatch(Storage::E_Collection eCollection_, const std::string& strBody_) {
    Read(eCollection_, strBody_);
    // Items before the faulty one are already in the list; dropping them keeps items() empty
    // whenever problem() is not.
    if (!_strProblem.empty()) {
        _listItems.clear();
    }
}

void CollectorBatch::Read(Storage::E_Collection eCollection_, const std::string& strBody_) {
    const bool bEvents = eCollection_ == Storage::E_Collection::EVENTS;
    const char* pList = bEvents ? "events" : "reports";
    // The last argument turns exceptions off: broken JSON gives a discarded value, tested next.
    const nlohmann::json body = nlohmann::json::parse(strBody_, nullptr, false);
    if (body.is_discarded()) {
        _strProblem = "the body is not JSON";
        return;
    }
    // The order matters: operator[] on a const object needs a key that exists, so contains() comes
    // before it.
    if (!body.is_object() || !body.contains(pList) || !body[pList].is_array()) {
        _strProblem = std::string("the body must be an object with an array \"") + pList + "\"";
        return;
    }
    const nlohmann::json& list = body[pList];
    if (list.size() > MAX_ITEMS) {
        _strProblem = "a batch holds at most 500 items";
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        CollectedItem item;
        std::string strProblem = list[i].is_object() ? ReadCommon(list[i], item) : "must be an object";
        if (strProblem.empty()) {
            strProblem = bEvents ? ReadEvent(list[i], item) : ReadReport(list[i], item);
        }
        if (!strProblem.empty()) {
            _strProblem = Position(i) + strProblem;
            return;
        }
        _listItems.push_back(std::move(item));
    }
}

// Every field here is optional; one that is absent leaves its member of out_ as it was.
std::string CollectorBatch::ReadCommon(const nlohmann::json& item_, CollectedItem& out_) const {
    if (item_.contains("user_id")) {
        const nlohmann::json& userId = item_["user_id"];
        if (!userId.is_string() || userId.get_ref<const std::string&>().size() > MAX_USER_ID) {
            return "user_id must be a text of at most 128 characters";
        }
        out_.strUserId = userId.get<std::string>();
    }
    for (const char* pName : {"seq", "time"}) {
        if (!item_.contains(pName)) {
            continue;
        }
        // Refuses 5.0 and "5" as well as true; only a number written as an integer passes.
        if (!item_[pName].is_number_integer()) {
            return std::string(pName) + " must be an integer";
        }
        (std::string(pName) == "seq" ? out_.nSeq : out_.nTimeMs) = item_[pName].get<std::int64_t>();
    }
    return {};
}

std::string CollectorBatch::ReadEvent(const nlohmann::json& item_, CollectedItem& out_) const {
    if (!item_.contains("name") || !item_["name"].is_string() ||
        item_["name"].get_ref<const std::string&>().empty() ||
        item_["name"].get_ref<const std::string&>().size() > MAX_NAME) {
        return "name must be a text of 1 to 64 characters";
    }
    out_.strName = item_["name"].get<std::string>();
    if (item_.contains("params") && !item_["params"].is_object()) {
        return "params must be an object";
    }
    // An event's detail is thus always the text of a JSON object, while a report's is the plain
    // stack text or empty.
    out_.strDetail = item_.contains("params") ? item_["params"].dump() : "{}";
    return {};
}

std::string CollectorBatch::ReadReport(const nlohmann::json& item_, CollectedItem& out_) const {
    // Neither message nor stack has a length limit of its own; the body limit in CollectorRoutes
    // bounds them.
    if (!item_.contains("message") || !item_["message"].is_string() ||
        item_["message"].get_ref<const std::string&>().empty()) {
        return "message must be a text that is not empty";
    }
    out_.strName = item_["message"].get<std::string>();
    if (item_.contains("stack") && !item_["stack"].is_string()) {
        return "stack must be a text";
    }
    out_.strDetail = item_.contains("stack") ? item_["stack"].get<std::string>() : std::string();
    return {};
}

} // namespace server
