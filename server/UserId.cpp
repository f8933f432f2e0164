/*
 * Makes an id from LENGTH / 2 = 16 random bytes, two hex digits each; the check refuses upper-case
 * digits.
 */
#include "server/UserId.h"

#include "server/Crypto.h"

#include <algorithm>

namespace server {

std::string UserId::Make() {
    return Crypto::Hex(Crypto::RandomBytes(LENGTH / 2));
}

bool UserId::IsWellFormed(const std::string& strId_) {
    return strId_.size() == LENGTH && std::all_of(strId_.begin(), strId_.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace server
