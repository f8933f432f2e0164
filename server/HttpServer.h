#pragma once

#include <httplib.h>

namespace server {

/// cpp-httplib's server with a listen queue long enough for a burst of players: the library listens
/// with a backlog of 5, so the sixth connection arriving at once waited a second for a SYN retry or failed.
class HttpServer : public httplib::Server {
public:
    /// After a bind: sets the queue of connections waiting to be accepted (Linux lets listen() change it).
    void WidenBacklog(int nConnections_);
};

} // namespace server
