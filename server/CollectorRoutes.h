#pragma once

#include "server/ServiceContext.h"
#include "server/Storage.h"

#include <httplib.h>

namespace server {

/// The analytics and crash-report collector: batches stored whole or not at all, repeats stored once.
class CollectorRoutes {
public:
    explicit CollectorRoutes(ServiceContext& context_) : _context(context_) {}

    void Install(httplib::Server& http_);

private:
    void Collect(Storage::E_Collection eCollection_, const httplib::Request& req_, httplib::Response& res_);

    ServiceContext& _context;
};

} // namespace server
