/*
 * Converts the player's progress to and from the JSON text of the cloud save. `FromUserInfo` takes
 * a snapshot, `ToJson` writes it, and `FromJson` reads one back through helpers that return false
 * at the first value that does not fit. Reading is all or nothing: one bad member yields no
 * record, while a missing one is accepted.
 */
#include "data/UserData.h"

#include "data/UserInfo.h"
#include "frame/Debug.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {

using OrderedJson = nlohmann::ordered_json;

// An integer JSON value that fits an int.
bool ToInt(const OrderedJson& value, int& number) {
    // The parser keeps non-negative integers as unsigned, so they are handled here. Comparing in
    // 64 bits refuses 3000000000 instead of letting it wrap.
    if (value.is_number_unsigned()) {
        const auto wide = value.get<std::uint64_t>();
        if (wide > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        number = static_cast<int>(wide);
        return true;
    }
    // Negative integers pass on to the range check; 5.0 counts as a float and is refused, like
    // text and booleans.
    if (!value.is_number_integer()) {
        return false;
    }
    const auto wide = value.get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return false;
    }
    number = static_cast<int>(wide);
    return true;
}

// Reads an int member if present; false when it is there with another kind or out of range.
bool ReadInt(const OrderedJson& object, const char* key, int& number) {
    const auto found = object.find(key);
    // An absent key leaves `number` untouched, which is how a default survives.
    return found == object.end() || ToInt(*found, number);
}

bool ReadSkin(const OrderedJson& object, MyButtonSkin& skin) {
    const auto found = object.find("skin");
    if (found == object.end()) {
        return true;
    }
    if (!found->is_object() || !ReadInt(*found, "currentSkin", skin.currentSkin)) {
        return false;
    }
    const auto list = found->find("skinList");
    if (list == found->end()) {
        return true;
    }
    if (!list->is_array()) {
        return false;
    }
    // The stored list replaces what the record held before; a single element that is no int fails
    // the whole record.
    skin.skinList.clear();
    for (const OrderedJson& element : *list) {
        int number = 0;
        if (!ToInt(element, number)) {
            return false;
        }
        skin.skinList.push_back(number);
    }
    return true;
}

} // namespace

UserData UserData::FromUserInfo(UserInfo& userInfo_) {
    return UserData(userInfo_.clearedLevel() + 1, userInfo_.currentSection(), userInfo_.clearedBonusStage(),
                    userInfo_.coin(), userInfo_.buttonSkin());
}

std::string UserData::ToJson() const {
    // This JSON type keeps insertion order, so the order of the assignments below is the member
    // order in the text.
    OrderedJson skinJson = OrderedJson::object();
    skinJson["skinList"] = skin.skinList;
    skinJson["currentSkin"] = skin.currentSkin;
    OrderedJson json = OrderedJson::object();
    json["lv"] = lv;
    json["sec"] = sec;
    json["cbs"] = cbs;
    json["coin"] = coin;
    json["skin"] = std::move(skinJson);
    return json.dump();
}

std::optional<UserData> UserData::FromJson(const std::string& strJson_) {
    // Without exceptions, malformed text parses to a discarded value, which the object check below
    // refuses.
    const OrderedJson json = OrderedJson::parse(strJson_, nullptr, /*allow_exceptions=*/false);
    UserData data;
    if (!json.is_object() || !ReadInt(json, "lv", data.lv) || !ReadInt(json, "sec", data.sec) ||
        !ReadInt(json, "cbs", data.cbs) || !ReadInt(json, "coin", data.coin) || !ReadSkin(json, data.skin)) {
        Debug::LogError("not a progress record: " + strJson_);
        return std::nullopt;
    }
    return data;
}
