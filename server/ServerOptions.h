#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// The program's command line.
class ServerOptions {
public:
    /// Reads the arguments after the program name; problem() says what is wrong with them.
    explicit ServerOptions(const std::vector<std::string>& listArguments_);

    [[nodiscard]] const std::string& problem() const { return _strProblem; }
    [[nodiscard]] bool wantsHelp() const { return _bHelp; }
    [[nodiscard]] const std::filesystem::path& dataFolder() const { return _dataFolder; }
    [[nodiscard]] int port() const { return _nPort; }
    [[nodiscard]] const std::string& bindAddress() const { return _strBind; }
    [[nodiscard]] const std::optional<std::string>& postgres() const { return _strPostgres; }
    /// The signing key's file: --key-file, else "signing.key" in the data folder.
    [[nodiscard]] std::filesystem::path keyFile() const;
    [[nodiscard]] std::size_t threads() const { return _nThreads; }
    [[nodiscard]] std::size_t connections() const { return _nConnections; }
    [[nodiscard]] long keepAliveSeconds() const { return _nKeepAliveSeconds; }

    [[nodiscard]] static std::string Usage();

private:
    void Read(const std::vector<std::string>& listArguments_);

    std::string _strProblem;
    bool _bHelp = false;
    std::filesystem::path _dataFolder;
    int _nPort = 8765;
    std::string _strBind = "127.0.0.1";
    std::optional<std::string> _strPostgres;
    std::filesystem::path _keyFile;
    std::size_t _nThreads = 64;
    std::size_t _nConnections = 8;
    long _nKeepAliveSeconds = 5;
};

} // namespace server
