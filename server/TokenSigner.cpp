/*
 * Issues and checks signed tokens with one secret key. FromKeyFile makes the key file if there is
 * none and then reads it back; Issue signs "id.expiry" and appends the signature; Verify computes
 * that signature again and compares it before it parses the expiry. The key is the only state, so
 * changing it makes earlier tokens fail.
 */
#include "server/TokenSigner.h"

#include "server/Crypto.h"
#include "server/UserId.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace server {

namespace {

std::string ReadKey(const std::filesystem::path& file_) {
    struct stat info {};
    if (stat(file_.c_str(), &info) != 0) {
        throw std::runtime_error("cannot read the key file " + file_.string());
    }
    // A permission bit for group or others refuses the key: 0600 and 0400 pass, 0640 does not.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw std::runtime_error("the key file " + file_.string() + " may be read by others (chmod 600 it)");
    }
    std::ifstream input(file_, std::ios::binary);
    std::string strKey((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (strKey.size() < TokenSigner::KEY_BYTES) {
        throw std::runtime_error("the key file " + file_.string() + " holds fewer than 32 bytes");
    }
    return strKey;
}

void MakeKey(const std::filesystem::path& file_) {
    // O_EXCL: two processes starting together on one folder must not both write a key.
    const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        // An existing key is kept, and FromKeyFile goes on to read it.
        if (errno == EEXIST) {
            return;
        }
        throw std::runtime_error("cannot make the key file " + file_.string());
    }
    const std::string strKey = Crypto::RandomBytes(TokenSigner::KEY_BYTES);
    const bool bWritten = write(fd, strKey.data(), strKey.size()) == static_cast<ssize_t>(strKey.size());
    close(fd);
    if (!bWritten) {
        // A short file left behind would make ReadKey fail at later starts too, since MakeKey does
        // not replace an existing file.
        std::filesystem::remove(file_);
        throw std::runtime_error("cannot write the key file " + file_.string());
    }
}

} // namespace

TokenSigner::TokenSigner(std::string strKey_) : _strKey(std::move(strKey_)) {
    if (_strKey.size() < KEY_BYTES) {
        throw std::invalid_argument("a signing key needs at least 32 bytes");
    }
}

TokenSigner TokenSigner::FromKeyFile(const std::filesystem::path& file_) {
    MakeKey(file_);
    return TokenSigner(ReadKey(file_));
}

std::string TokenSigner::Issue(const std::string& strUserId_, std::int64_t nExpiresSeconds_) const {
    const std::string strSigned = strUserId_ + "." + std::to_string(nExpiresSeconds_);
    return strSigned + "." + Sign(strSigned);
}

std::optional<std::string> TokenSigner::Verify(const std::string& strToken_,
                                               std::int64_t nNowSeconds_) const {
    const std::size_t nFirstDot = strToken_.find('.');
    const std::size_t nLastDot = strToken_.rfind('.');
    // In "id.1700000000.sig" the first dot ends the id and the last one begins the signature. With
    // a single dot both searches meet, so the middle part is missing.
    if (nFirstDot == std::string::npos || nFirstDot == nLastDot) {
        return std::nullopt;
    }
    const std::string strUserId = strToken_.substr(0, nFirstDot);
    const std::string strSigned = strToken_.substr(0, nLastDot);
    if (!UserId::IsWellFormed(strUserId) ||
        !Crypto::ConstantTimeEquals(Sign(strSigned), std::string_view(strToken_).substr(nLastDot + 1))) {
        return std::nullopt;
    }
    std::int64_t nExpires = 0;
    const char* pBegin = strToken_.data() + nFirstDot + 1;
    const char* pEnd = strToken_.data() + nLastDot;
    const auto [pStop, error] = std::from_chars(pBegin, pEnd, nExpires);
    // The number must fill the whole middle part, so "123x" or a further dot is refused. A token
    // whose expiry equals the current second has already expired.
    if (error != std::errc() || pStop != pEnd || nExpires <= nNowSeconds_) {
        return std::nullopt;
    }
    return strUserId;
}

std::string TokenSigner::Sign(const std::string& strSigned_) const {
    return Crypto::Base64Url(Crypto::HmacSha256(_strKey, strSigned_));
}

} // namespace server
