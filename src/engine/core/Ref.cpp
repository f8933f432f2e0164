/*
 * Turns the use of an empty reference into a logged error, then an exception with the same text.
 */
#include "engine/core/Ref.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace eng {

void ThrowEmptyReference(const std::type_info& type) {
    const std::string message = "use of an empty reference to " + TypeName(type);
    Log::Error("eng.Ref", message);
    throw EmptyReferenceError(message);
}

} // namespace eng
