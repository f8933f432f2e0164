/*
 * Calls listen() again on the already bound socket to replace its backlog; failure throws.
 */
#include "server/HttpServer.h"

#include <sys/socket.h>

#include <stdexcept>

namespace server {

void HttpServer::WidenBacklog(int nConnections_) {
    if (::listen(svr_sock_, nConnections_) != 0) {
        throw std::runtime_error("cannot widen the listen queue");
    }
}

} // namespace server
