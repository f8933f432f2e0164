/*
 * Splits a subcommand's arguments in one pass from left to right. Parse fills the positionals and
 * the option map, and Option looks a name up afterwards.
 */
#include "tools/content/CommandLine.h"

#include "engine/core/Log.h"

namespace tools {

namespace {

constexpr const char* kCommandLineModule = "tools.CommandLine";

} // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              const std::set<std::string>& known) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            line._positionals.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(2);
        if (!known.contains(name)) {
            eng::Log::Error(kCommandLineModule, "unknown option " + arg);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            eng::Log::Error(kCommandLineModule, "option " + arg + " needs a value");
            return std::nullopt;
        }
        // Takes the next argument as it is, even if it starts with "--", and steps over it. {"a",
        // "--out", "b"} gives the positional "a" and out = "b". A repeated option keeps its last
        // value.
        line._options[name] = args[++i];
    }
    return line;
}

std::optional<std::string> CommandLine::Option(const std::string& name) const {
    const auto found = _options.find(name);
    return found == _options.end() ? std::nullopt : std::optional<std::string>(found->second);
}

} // namespace tools
