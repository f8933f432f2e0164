#pragma once

#include <string>

namespace platform {

/// How the sandbox network answers: whether loads fill, find no ad or fail, whether a show fails, and
/// how long a load and a watch take.
struct SandboxAdBehaviour {
    enum class E_Load { NONE = 0, FILL = 1, NO_FILL = 2, FAILURE = 3 };
    E_Load eLoad = E_Load::FILL;
    bool bShowFails = false;
    float nLoadSeconds = 0.5f;
    float nWatchSeconds = 5.0f;

    /// "fill", "no_fill" or "failure"; NONE for anything else.
    [[nodiscard]] static E_Load LoadFromName(const std::string& strName_);
};

} // namespace platform
