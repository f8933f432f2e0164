#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace server {

class Storage;
class StreamHub;
class TokenSigner;

/// What every group of routes works with; owned by the GameService.
struct ServiceContext {
    Storage& storage;
    const TokenSigner& signer;
    StreamHub& hub;
    /// Unix time in milliseconds (tests move it).
    std::function<std::int64_t()> nowMs;
    /// Called after a record is written; tells the owner's open streams unless the storage reports
    /// writes itself (shared by several processes).
    std::function<void(const std::string& strUserId_, const std::string& strJson_)> onRecordWritten;
};

} // namespace server
