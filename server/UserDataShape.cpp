/*
 * Checks a parsed record from the outside in and stops at the first fault, whose text is returned;
 * an empty text means the shape is right. Member counts and name checks together rule out extra
 * members without a loop over the names.
 */
#include "server/UserDataShape.h"

#include <array>
#include <cstdint>
#include <limits>

namespace server {

namespace {

bool IsInt32(const nlohmann::json& value_) {
    // Unsigned values come first because is_number_integer is true for them as well: read as
    // signed, 18446744073709551615 would turn into -1 and pass. Floating-point numbers reach the
    // end and are refused, even 3.0.
    if (value_.is_number_unsigned()) {
        return value_.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value_.is_number_integer()) {
        const auto n = value_.get<std::int64_t>();
        return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

std::string CheckSkin(const nlohmann::json& skin_) {
    if (!skin_.is_object() || skin_.size() != 2 || !skin_.contains("skinList") ||
        !skin_.contains("currentSkin")) {
        return "skin must be an object with exactly skinList and currentSkin";
    }
    const nlohmann::json& skinList = skin_["skinList"];
    if (!skinList.is_array() || skinList.size() > UserDataShape::MAX_SKINS) {
        return "skin.skinList must be an array of at most 1024 integers";
    }
    for (const nlohmann::json& skin : skinList) {
        if (!IsInt32(skin)) {
            return "skin.skinList must hold 32-bit integers only";
        }
    }
    if (!IsInt32(skin_["currentSkin"])) {
        return "skin.currentSkin must be a 32-bit integer";
    }
    return {};
}

} // namespace

std::string UserDataShape::Check(const nlohmann::json& value_) {
    static constexpr std::array<const char*, 4> NUMBERS = {"lv", "sec", "cbs", "coin"};
    if (!value_.is_object()) {
        return "the record must be a JSON object";
    }
    // Four numbers and skin make 5 members; with each name required below, no sixth can be
    // present.
    if (value_.size() != NUMBERS.size() + 1) {
        return "the record must have exactly lv, sec, cbs, coin and skin";
    }
    for (const char* pName : NUMBERS) {
        // The contains test must come first, as operator[] on a const object needs an existing
        // key.
        if (!value_.contains(pName) || !IsInt32(value_[pName])) {
            return std::string(pName) + " must be a 32-bit integer";
        }
    }
    if (!value_.contains("skin")) {
        return "the record must have exactly lv, sec, cbs, coin and skin";
    }
    return CheckSkin(value_["skin"]);
}

} // namespace server
