/*
 * Lowers only the ASCII letters A to Z of an e-mail address; other bytes, such as those of UTF-8
 * text, pass unchanged.
 */
#include "server/StorageRules.h"

#include <algorithm>

namespace server {

std::string StorageRules::NormalEmail(const std::string& strEmail_) {
    std::string strOut = strEmail_;
    std::transform(strOut.begin(), strOut.end(), strOut.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return strOut;
}

} // namespace server
