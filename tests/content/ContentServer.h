#pragma once

#include "support/PythonHttpServer.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace content_test {

/// A content server for tests: Python's http.server over a folder on 127.0.0.1. A path can be told to
/// misbehave: its body is cut short, or the server never answers it.
class ContentServer {
public:
    enum class Fault { CutShort, NeverAnswer };

    /// Serves `root`; Port() is 0 when python3 could not start. `scratch` keeps the script and faults.
    ContentServer(const std::filesystem::path& root, const std::filesystem::path& scratch)
        : _faults(MakeFaultFile(scratch)), _server(scratch, kScript, {root.string(), _faults.string()}) {}

    [[nodiscard]] int Port() const { return _server.Port(); }
    /// The base address (ends with "/").
    [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }
    /// Makes requests for a path ("/AssetBundles/…/level") misbehave from now on.
    void SetFault(const std::string& path, Fault fault) {
        std::ofstream(_faults, std::ios::app)
            << path << " " << (fault == Fault::CutShort ? "cut" : "hang") << "\n";
    }

private:
    static std::filesystem::path MakeFaultFile(const std::filesystem::path& scratch) {
        const std::filesystem::path faults = scratch / "faults.txt";
        std::ofstream(faults).flush();
        return faults;
    }

    static constexpr const char* kScript = R"PY(
import functools, http.server, os, sys, time

def faults():
    with open(sys.argv[2]) as f:
        return dict(line.split() for line in f if line.strip())

class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        fault = faults().get(self.path)
        if fault == 'hang':
            time.sleep(60)
        elif fault == 'cut':
            path = self.translate_path(self.path)
            body = open(path, 'rb').read()
            self.send_response(200)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
        else:
            super().do_GET()

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=sys.argv[1]))
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

    std::filesystem::path _faults;
    test_support::PythonHttpServer _server;
};

} // namespace content_test
