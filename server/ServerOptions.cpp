/*
 * Turns the argument list into settings in one pass that stops at the first problem and keeps it
 * as text instead of throwing. The constructor runs that pass first and checks for the data folder
 * afterwards, so a bad flag is reported ahead of a missing folder. Numeric flags share one parser,
 * whose failures become marker values that a single check at the end of each turn catches.
 */
#include "server/ServerOptions.h"

#include <charconv>

namespace server {

namespace {

// The bounds are inclusive and the whole text must be digits with at most a leading minus: "80x"
// leaves the end pointer at the x, while "", "+80" and " 80" fail in from_chars. A number too big
// for long gives an error code, not a wrapped value.
std::optional<long> Number(const std::string& strText_, long nMin_, long nMax_) {
    long n = 0;
    const auto [pEnd, error] = std::from_chars(strText_.data(), strText_.data() + strText_.size(), n);
    if (error != std::errc() || pEnd != strText_.data() + strText_.size() || n < nMin_ || n > nMax_) {
        return std::nullopt;
    }
    return n;
}

} // namespace

ServerOptions::ServerOptions(const std::vector<std::string>& listArguments_) {
    Read(listArguments_);
    // Help needs no folder, and an earlier problem must not be overwritten by this one.
    if (_strProblem.empty() && !_bHelp && _dataFolder.empty()) {
        _strProblem = "--data DIR is required";
    }
}

void ServerOptions::Read(const std::vector<std::string>& listArguments_) {
    for (std::size_t i = 0; i < listArguments_.size(); ++i) {
        const std::string& strFlag = listArguments_[i];
        if (strFlag == "--help" || strFlag == "-h") {
            _bHelp = true;
            return;
        }
        // Help aside, a flag takes a value, so an argument in last place has none: "--port" alone
        // needs a value, a stray "8765" is an unknown argument.
        if (i + 1 >= listArguments_.size()) {
            _strProblem =
                strFlag.starts_with("--") ? strFlag + " needs a value" : "unknown argument " + strFlag;
            return;
        }
        // Steps past the value so the next turn starts at a flag. The value is taken as it stands,
        // even when it looks like a flag.
        const std::string& strValue = listArguments_[++i];
        if (strFlag == "--data") {
            _dataFolder = strValue;
        } else if (strFlag == "--port") {
            // Port 0 is valid, so failure is marked with -1; the other numbers start at 1 and use
            // 0.
            const auto nPort = Number(strValue, 0, 65535);
            _nPort = static_cast<int>(nPort.value_or(-1));
        } else if (strFlag == "--bind") {
            _strBind = strValue;
        } else if (strFlag == "--postgres") {
            _strPostgres = strValue;
        } else if (strFlag == "--key-file") {
            _keyFile = strValue;
        } else if (strFlag == "--threads") {
            _nThreads = static_cast<std::size_t>(Number(strValue, 1, 4096).value_or(0));
        } else if (strFlag == "--connections") {
            _nConnections = static_cast<std::size_t>(Number(strValue, 1, 1024).value_or(0));
        } else if (strFlag == "--keep-alive") {
            _nKeepAliveSeconds = Number(strValue, 1, 3600).value_or(0);
        } else {
            _strProblem = "unknown flag " + strFlag;
            return;
        }
        // The defaults pass this check and the first failure returns, so a marker found here comes
        // from the flag just read. "--threads 5000" becomes 0 and is reported with its original
        // text.
        if (_nPort < 0 || _nThreads == 0 || _nConnections == 0 || _nKeepAliveSeconds == 0) {
            _strProblem = strFlag + " needs a number in range, not \"" + strValue + "\"";
            return;
        }
    }
}

std::filesystem::path ServerOptions::keyFile() const {
    return _keyFile.empty() ? _dataFolder / "signing.key" : _keyFile;
}

std::string ServerOptions::Usage() {
    return R"(glintra-server: the Glintra game service (sign-in, cloud records, analytics and crash collector)

Usage: glintra-server --data DIR [--port N] [--bind ADDR] [--postgres CONNINFO] [options]

  --data DIR            folder for the SQLite database and the signing key (made when missing)
  --port N              TCP port to listen on (default 8765; 0 picks a free one, printed at start)
  --bind ADDR           address to listen on (default 127.0.0.1)
  --postgres CONNINFO   keep the data in PostgreSQL (a libpq connection string) instead of SQLite
  --key-file FILE       the token signing key (default DIR/signing.key, made at first start, mode 0600);
                        processes that share one database must share one key
  --threads N           request threads (default 64; each open stream holds one)
  --connections N       database connections (default 8)
  --keep-alive SECONDS  how long an idle connection is kept for its next request (default 5); a stop
                        waits for idle connections that long
  --help                this text

Stops cleanly on SIGTERM or SIGINT. One line per request goes to standard error.
)";
}

} // namespace server
