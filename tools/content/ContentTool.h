#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class WorkingCopyCipher;

namespace tools {

/// The content pipeline's command line: picks the subcommand named by the first argument and runs it.
/// Every subcommand answers 0 on success and non-zero otherwise, with the reason logged.
class ContentTool {
public:
    ContentTool();

    /// Runs `args` (without the program name); the process exit status. Listings go to `out`.
    [[nodiscard]] int Run(const std::vector<std::string>& args, std::ostream& out) const;
    /// The same, listings to standard output.
    [[nodiscard]] int Run(const std::vector<std::string>& args) const;
    /// The usage text listing every subcommand.
    [[nodiscard]] std::string Usage() const;

private:
    struct Command {
        std::string name;
        std::string synopsis;
        std::function<int(const std::vector<std::string>&, std::ostream&)> run;
    };
    using Arguments = std::vector<std::string>;

    [[nodiscard]] static int ImportPicture(const Arguments& args, std::ostream& out);
    [[nodiscard]] static int MakeContactSheet(const Arguments& args, std::ostream& out);
    [[nodiscard]] static int BuildSet(const Arguments& args, std::ostream& out);
    [[nodiscard]] static int Publish(const Arguments& args, std::ostream& out);
    [[nodiscard]] static int Encrypt(const Arguments& args, std::ostream& out);
    [[nodiscard]] static int Decrypt(const Arguments& args, std::ostream& out);
    [[nodiscard]] static int Inspect(const Arguments& args, std::ostream& out);
    /// Enciphers or deciphers IN into OUT with the password of the settings file.
    [[nodiscard]] static int RunCipher(const Arguments& args, bool encrypt);
    /// Deciphers a working copy; empty with the reason in words when `bytes` are not one.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>>
    Decipher(const WorkingCopyCipher& cipher, const std::vector<std::uint8_t>& bytes, std::string& error);
    /// The working-copy cipher of the password in the settings file "--settings FILE" (the default
    /// password without one); empty (logged) when the file or its password is unusable.
    [[nodiscard]] static std::optional<WorkingCopyCipher>
    CipherFromSettings(const std::optional<std::string>& file);

    std::vector<Command> _commands;
};

} // namespace tools
