/*
 * Runs a small Python HTTP server beside a test and lets the test steer and inspect it through
 * files in a scratch folder. The test writes the mode and the remote-config document; the server
 * reads them on each request that needs them and appends what it accepts to a log, one JSON object
 * per line. Requests() and Delivered() read that log back. As all shared state lives in those
 * files, a change of mode needs no restart, and the server must outlive only the requests, not the
 * reading of the log.
 */
#pragma once

#include "support/PythonHttpServer.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace services_test {

/// A stand-in collector and remote-config host on 127.0.0.1 (Python's http.server): it keeps every
/// request it answers with 200, refuses (400, keeping nothing) a batch with an event name outside 1–64
/// characters as the game service does, and can be told to answer 500 or never to answer. GET
/// /remote_config.json serves the document the test writes, 404 when there is none.
class TestCollector {
public:
    // SetMode treats NONE like ANSWER: any value other than the last two writes "answer".
    enum class E_Mode { NONE = 0, ANSWER, FAIL_500, NEVER_ANSWER };
    struct Request {
        std::string method;
        std::string path;
        nlohmann::json body;
    };

    // The mode and log files must exist before the server starts, because its handlers open the
    // mode file on every request. The document is not created here, which is why a GET gets 404
    // until SetRemoteConfig has been called.
    explicit TestCollector(const std::filesystem::path& scratch_)
        : _mode(Touch(scratch_ / "mode.txt", "answer")), _log(Touch(scratch_ / "requests.txt", "")),
          _document(scratch_ / "remote_config.json"),
          _server(scratch_, SCRIPT, {_mode.string(), _log.string(), _document.string()}) {}

    [[nodiscard]] int Port() const { return _server.Port(); }
    [[nodiscard]] std::string Address() const { return "http://127.0.0.1:" + std::to_string(Port()); }

    // Takes effect with the next request, since the script reads the file anew each time; a
    // request already hanging stays so.
    void SetMode(E_Mode eMode_) const {
        Touch(_mode, eMode_ == E_Mode::FAIL_500 ? "500" : eMode_ == E_Mode::NEVER_ANSWER ? "hang" : "answer");
    }
    void SetRemoteConfig(const nlohmann::json& document_) const { Touch(_document, document_.dump()); }

    /// The requests answered with 200, in arrival order.
    [[nodiscard]] std::vector<Request> Requests() const {
        std::vector<Request> list;
        std::ifstream in(_log);
        for (std::string line; std::getline(in, line);) {
            // Parsing without exceptions gives a discarded value for a broken line, for example
            // one still being written, and the object check then skips it.
            const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object()) {
                list.push_back({entry.value("method", ""), entry.value("path", ""),
                                entry.value("body", nlohmann::json())});
            }
        }
        return list;
    }
    /// Every report delivered to a path, in delivery order.
    [[nodiscard]] std::vector<nlohmann::json> Delivered(const std::string& strPath_,
                                                        const char* szList_) const {
        // Flattens the batches: two accepted bodies with 3 and 2 entries under the given key give
        // 5 reports.
        std::vector<nlohmann::json> list;
        for (const Request& request : Requests()) {
            if (request.path == strPath_ && request.body.is_object() && request.body.contains(szList_)) {
                for (const nlohmann::json& report : request.body.at(szList_)) {
                    list.push_back(report);
                }
            }
        }
        return list;
    }

private:
    // Writes beside the target and renames over it, so the server never reads a half-written file.
    // The unnamed stream is closed at the end of its statement, which flushes the text before the
    // rename.
    static std::filesystem::path Touch(const std::filesystem::path& file_, const std::string& text_) {
        const std::filesystem::path temporary = file_.string() + ".tmp";
        std::ofstream(temporary) << text_;
        std::filesystem::rename(temporary, file_);
        return file_;
    }

    // Binds port 0, so the system picks a free port, and prints it flushed for the starting
    // process to read. An accepted request is logged before it is answered, so a client that has
    // its 200 can already find it in the log. One bad name refuses the whole batch: 64 characters
    // pass, 65 do not. The hang mode sleeps 30 s and then returns without a response; daemon
    // threads keep such a handler from holding up the exit.
    static constexpr const char* SCRIPT = R"PY(
import http.server, json, os, sys, threading, time

MODE, LOG, DOCUMENT = sys.argv[1], sys.argv[2], sys.argv[3]
lock = threading.Lock()

def mode():
    with open(MODE) as f:
        return f.read().strip()

def record(method, path, body):
    with lock, open(LOG, 'a') as f:
        f.write(json.dumps({'method': method, 'path': path, 'body': body}) + '\n')

class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body):
        data = json.dumps(body).encode()
        self.send_response(status)
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def fault(self):
        current = mode()
        if current == 'hang':
            time.sleep(30)
            return True
        if current == '500':
            self.answer(500, {'error': 'test'})
            return True
        return False

    def do_GET(self):
        if self.fault():
            return
        if self.path == '/remote_config.json' and os.path.exists(DOCUMENT):
            record('GET', self.path, None)
            self.answer(200, json.load(open(DOCUMENT)))
        else:
            self.answer(404, {'error': 'not_found'})

    def do_POST(self):
        body = json.loads(self.rfile.read(int(self.headers.get('Content-Length', 0))) or b'null')
        if self.fault():
            return
        items = body.get('events', body.get('reports', [])) if isinstance(body, dict) else []
        if any('name' in item and not 1 <= len(item['name']) <= 64 for item in items):
            self.answer(400, {'error': 'bad_event'})
            return
        record('POST', self.path, body)
        self.answer(200, {'accepted': len(items)})

class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

server = Server(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

    std::filesystem::path _mode;
    std::filesystem::path _log;
    std::filesystem::path _document;
    test_support::PythonHttpServer _server;
};

} // namespace services_test
