#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tools {

/// The arguments of one subcommand: positional values and "--name value" options.
class CommandLine {
public:
    /// Splits `args`; empty when an option is not in `known` or lacks its value (logged).
    [[nodiscard]] static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                                          const std::set<std::string>& known);

    [[nodiscard]] const std::vector<std::string>& Positionals() const { return _positionals; }
    /// Value of "--name", empty when it was not given.
    [[nodiscard]] std::optional<std::string> Option(const std::string& name) const;

private:
    std::vector<std::string> _positionals;
    std::map<std::string, std::string> _options;
};

} // namespace tools
