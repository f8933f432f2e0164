#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace eng::test {

/// Runs a program and waits for it; its exit status, or 127 when it could not run.
inline int Run(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(workingFolder.c_str()) != 0) {
            _exit(127);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

/// True when the zip command-line tool can run.
inline bool HasZipTool() {
    return Run({"zip", "-v"}, std::filesystem::temp_directory_path()) == 0;
}

/// Zips `members` (paths relative to `folder`, folders recursed) into `archive` with the zip tool.
inline bool Zip(const std::filesystem::path& folder, const std::filesystem::path& archive,
                const std::vector<std::string>& members) {
    // zip appends ".zip" to a name without extension; bundles have none, so rename afterwards.
    const std::string made = archive.string() + ".zip";
    std::vector<std::string> arguments{"zip", "-q", "-r", "-X", made};
    arguments.insert(arguments.end(), members.begin(), members.end());
    if (Run(arguments, folder) != 0) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(made, archive, error);
    return !error;
}

} // namespace eng::test
