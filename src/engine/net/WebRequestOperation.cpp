#include "engine/net/WebRequestOperation.h"

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"

namespace eng {

void WebRequestOperation::Fail(std::string message) {
    // The address comes from outside: a line break in it must not make a log line of its own.
    Log::Warning("eng.WebRequest", LogText::Escaped(_url + ": " + message));
    Abandon(std::move(message));
}

void WebRequestOperation::Abandon(std::string message) {
    error = std::move(message);
    Finish();
}

} // namespace eng
