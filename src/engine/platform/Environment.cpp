/*
 * Answers variable lookups either from the live process environment or from an injected map,
 * depending on whether the optional map is set.
 */
#include "engine/platform/Environment.h"

#include <cstdlib>

namespace eng {

Environment Environment::Process() {
    return Environment();
}

Environment Environment::FromVariables(std::map<std::string, std::string, std::less<>> variables) {
    Environment environment;
    environment._variables = std::move(variables);
    return environment;
}

std::string Environment::Get(std::string_view name) const {
    // An injected map without entries still counts as set, so it hides the process's own
    // variables.
    if (!_variables) {
        const char* value = std::getenv(std::string(name).c_str());
        return value != nullptr ? value : "";
    }
    const auto found = _variables->find(name);
    return found != _variables->end() ? found->second : "";
}

} // namespace eng
