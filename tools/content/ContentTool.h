#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tools {

/// The content pipeline's command line: picks the subcommand named by the first argument and runs it.
/// Every subcommand answers 0 on success and non-zero otherwise, with the reason logged.
class ContentTool {
public:
    ContentTool();

    /// Runs `args` (without the program name); the process exit status.
    [[nodiscard]] int Run(const std::vector<std::string>& args) const;
    /// The usage text listing every subcommand.
    [[nodiscard]] std::string Usage() const;

private:
    struct Command {
        std::string name;
        std::string synopsis;
        std::function<int(const std::vector<std::string>&)> run;
    };

    [[nodiscard]] static int ImportPicture(const std::vector<std::string>& args);
    [[nodiscard]] static int MakeContactSheet(const std::vector<std::string>& args);

    std::vector<Command> _commands;
};

} // namespace tools
