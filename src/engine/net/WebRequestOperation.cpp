#include "engine/net/WebRequestOperation.h"

#include "engine/core/Log.h"

namespace eng {

void WebRequestOperation::Fail(std::string message) {
    Log::Warning("eng.WebRequest", _url + ": " + message);
    Abandon(std::move(message));
}

void WebRequestOperation::Abandon(std::string message) {
    error = std::move(message);
    Finish();
}

} // namespace eng
