/*
 * Turns a behaviour name into a load outcome by exact match, so "Fill" gives NONE, as does an
 * empty name.
 */
#include "platform/SandboxAdBehaviour.h"

namespace platform {

SandboxAdBehaviour::E_Load SandboxAdBehaviour::LoadFromName(const std::string& strName_) {
    if (strName_ == "fill") {
        return E_Load::FILL;
    }
    if (strName_ == "no_fill") {
        return E_Load::NO_FILL;
    }
    if (strName_ == "failure") {
        return E_Load::FAILURE;
    }
    return E_Load::NONE;
}

} // namespace platform
