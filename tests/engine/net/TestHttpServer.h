#pragma once

#include "support/PythonHttpServer.h"

#include <filesystem>
#include <string>

namespace eng::test {

/// A real HTTP server on 127.0.0.1 for tests: Python's http.server serving `root`, plus a few paths
/// that misbehave on purpose ("/short" cuts its body, "/slow" never answers, "/redirect?TO" redirects,
/// "/big" sends 5 MB with its length, "/endless" sends without end and without a length, "/bomb" sends
/// 64 kB of gzip that decode to 64 MB, "/stall" sends ten bytes of a thousand and then nothing). Any
/// POST or PUT is answered with JSON naming its method, content type, "X-Test" header and body.
class TestHttpServer {
public:
    /// Starts the server; Port() is 0 when it could not start (no python3).
    TestHttpServer(const std::filesystem::path& root, const std::filesystem::path& scratch)
        : _server(scratch, kScript, {root.string()}) {}

    [[nodiscard]] int Port() const { return _server.Port(); }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(Port()) + path;
    }

private:
    static constexpr const char* kScript = R"PY(
import functools, gzip, http.server, json, sys, time

BOMB = []

def bomb():
    if not BOMB:
        BOMB.append(gzip.compress(bytes(64 * 1024 * 1024), compresslevel=9))
    return BOMB[0]

class Handler(http.server.SimpleHTTPRequestHandler):
    def send_body(self, headers, chunks):
        self.send_response(200)
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        try:
            for chunk in chunks:
                self.wfile.write(chunk)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True

    def endless(self):
        while True:
            yield bytes(65536)

    def do_GET(self):
        if self.path == '/big':
            self.send_body([('Content-Length', str(5 * 1024 * 1024))], [bytes(5 * 1024 * 1024)])
        elif self.path == '/endless':
            self.send_body([], self.endless())
        elif self.path == '/bomb':
            self.send_body([('Content-Encoding', 'gzip'), ('Content-Length', str(len(bomb())))], [bomb()])
        elif self.path == '/stall':
            self.send_response(200)
            self.send_header('Content-Length', '1000')
            self.end_headers()
            self.wfile.write(b'ten bytes.')
            self.wfile.flush()
            time.sleep(30)
        elif self.path == '/short':
            self.send_response(200)
            self.send_header('Content-Length', '1000')
            self.end_headers()
            self.wfile.write(b'only ten b')
            self.wfile.flush()
            self.close_connection = True
        elif self.path == '/slow':
            time.sleep(30)
        elif self.path.startswith('/redirect?'):
            self.send_response(302)
            self.send_header('Location', self.path[len('/redirect?'):])
            self.send_header('Content-Length', '0')
            self.end_headers()
        elif self.path == '/echo':
            self.echo()
        else:
            super().do_GET()

    def echo(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', 0)))
        answer = json.dumps({'method': self.command, 'type': self.headers.get('Content-Type', ''),
                             'test': self.headers.get('X-Test', ''), 'expect': self.headers.get('Expect', ''),
                             'body': body.decode('latin-1')}).encode()
        self.send_body([('Content-Type', 'application/json'), ('Content-Length', str(len(answer)))], [answer])

    do_POST = echo
    do_PUT = echo

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=sys.argv[1]))
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

    test_support::PythonHttpServer _server;
};

} // namespace eng::test
