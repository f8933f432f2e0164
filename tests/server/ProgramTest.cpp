/*
 * Runs the built server program as a child process and judges it from outside, by its exit status,
 * its printed output and the files it leaves. Each test gets a random temporary folder that holds
 * the child's output and data. A serving run goes in a fixed order: start, poll the output for the
 * port, send requests, signal, wait, and then read the log, which is complete once the child has
 * ended.
 */
#include "server/Crypto.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

/// The real glintra-server program in a child process, its standard output in a file.
class Program {
public:
    explicit Program(const std::vector<std::string>& listArguments_, const std::filesystem::path& output_) {
        _nPid = fork();
        if (_nPid == 0) {
            // Mode "w" empties the file, so tests that reuse one output path see the latest run's
            // text. The redirection happens after the fork and leaves the test's own streams
            // alone.
            std::freopen(output_.c_str(), "w", stdout);
            std::freopen((output_.string() + ".err").c_str(), "w", stderr);
            std::vector<char*> listArgv = {const_cast<char*>(GLINTRA_SERVER_PROGRAM)};
            for (const std::string& strArgument : listArguments_) {
                listArgv.push_back(const_cast<char*>(strArgument.c_str()));
            }
            // execv finds the end of the argument list by this null pointer.
            listArgv.push_back(nullptr);
            execv(GLINTRA_SERVER_PROGRAM, listArgv.data());
            // Reached when execv fails. _exit skips the exit handlers and buffered output copied
            // from the test process, and Wait() then reports 127.
            _exit(127);
        }
    }

    /// The exit status, waiting for it.
    int Wait() {
        int nStatus = 0;
        waitpid(_nPid, &nStatus, 0);
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    }

    // Call before Wait(), while the process id still belongs to the child.
    void Signal(int nSignal_) const { kill(_nPid, nSignal_); }

private:
    pid_t _nPid = -1;
};

// Gives an empty string when the file cannot be opened, which WaitForPort relies on while the
// child has not created it yet.
std::string ReadFile(const std::filesystem::path& file_) {
    std::ifstream input(file_);
    return std::string((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
}

class ServerProgram : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("glintra-server-program-" + server::Crypto::Hex(server::Crypto::RandomBytes(6)));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    /// The port the program printed once it listens (0 when it did not within a few seconds).
    int WaitForPort(const std::filesystem::path& output_) const {
        for (int i = 0; i < 500; ++i) {
            const std::string strText = ReadFile(output_);
            const std::size_t nAt = strText.find("127.0.0.1:");
            // The text may be caught half written. Waiting for the '(' after the address ensures
            // that the port is whole, so 8080 is not read as 80.
            if (nAt != std::string::npos && strText.find('(', nAt) != std::string::npos) {
                // The searched text is 10 characters long, and stoi stops at the first character
                // that is not a digit.
                return std::stoi(strText.substr(nAt + 10));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    std::filesystem::path _folder;
};

} // namespace

TEST_F(ServerProgram, ServesUntilSigtermOrSigintThenStopsCleanlyWithAPrivateKey) {
    for (const int nSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(nSignal);
        // A file per signal keeps the second run from finding the first run's port. The data
        // folder is shared, so the second run starts over existing data.
        const std::filesystem::path output = _folder / ("out" + std::to_string(nSignal));
        Program program({"--data", (_folder / "data").string(), "--port", "0", "--keep-alive", "1"}, output);
        const int nPort = WaitForPort(output);
        ASSERT_GT(nPort, 0) << ReadFile(output.string() + ".err");
        httplib::Client client("127.0.0.1", nPort);
        const httplib::Result health = client.Get("/health");
        ASSERT_TRUE(health);
        EXPECT_EQ(health->body, R"({"ok":true})");
        program.Signal(nSignal);
        EXPECT_EQ(program.Wait(), 0);
        const std::string strLog = ReadFile(output.string() + ".err");
        EXPECT_NE(strLog.find("GET /health 200"), std::string::npos) << strLog;
    }
    struct stat info {};
    ASSERT_EQ(stat((_folder / "data" / "signing.key").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
}

TEST_F(ServerProgram, RefusesAKeyOthersMayRead) {
    const std::filesystem::path key = _folder / "shared.key";
    // The key has the 32 bytes a generated one has, so its permissions are what sets it apart. The
    // temporary stream closes at the end of this statement, before the child starts.
    std::ofstream(key) << std::string(32, 'k');
    chmod(key.c_str(), 0644);
    Program program({"--data", (_folder / "data").string(), "--port", "0", "--key-file", key.string()},
                    _folder / "out");
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_NE(ReadFile(_folder / "out.err").find("may be read by others"), std::string::npos);
}

TEST_F(ServerProgram, HelpAndBadFlags) {
    struct Case {
        std::vector<std::string> listArguments;
        int nExit;
        const char* pSaid;
    };
    const std::vector<Case> listCases = {
        {{"--help"}, 0, "Usage: glintra-server"},
        {{"--port", "8765"}, 2, "--data DIR is required"},
        {{"--data", "d", "--port", "70000"}, 2, "--port needs a number"},
        {{"--data", "d", "--keep-alive", "0"}, 2, "--keep-alive needs a number"},
        {{"--data", "d", "--colour", "red"}, 2, "unknown flag --colour"},
        {{"--data"}, 2, "--data needs a value"},
    };
    for (const Case& c : listCases) {
        SCOPED_TRACE(c.pSaid);
        Program program(c.listArguments, _folder / "out");
        EXPECT_EQ(program.Wait(), c.nExit);
        // Both outputs are searched together, so the cases do not fix which of them carries a
        // message.
        EXPECT_NE((ReadFile(_folder / "out") + ReadFile(_folder / "out.err")).find(c.pSaid),
                  std::string::npos);
    }
}
