#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Read access to environment variables: the process's own, or a fixed set that tests inject.
class Environment {
public:
    /// The environment of this process.
    [[nodiscard]] static Environment Process();
    /// Exactly the given variables and no others.
    [[nodiscard]] static Environment FromVariables(std::map<std::string, std::string, std::less<>> variables);

    /// The variable's value; empty when it is unset.
    [[nodiscard]] std::string Get(std::string_view name) const;

private:
    Environment() = default;

    // Empty for the process environment.
    std::optional<std::map<std::string, std::string, std::less<>>> _variables;
};

} // namespace eng
