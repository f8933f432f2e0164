/*
 * Runs web requests end to end against a local HTTP server, files on disk and a bound port that
 * refuses connections, then checks what each operation holds once it has ended. A test hands a
 * request to a RequestWorker, gets an operation back, waits for it to be done and then reads its
 * status, error and bytes. The tests that share a fixture download one sample file from a
 * temporary folder, and are skipped when the server cannot start. The shutdown test builds its own
 * server and worker, because it has to control when the worker is busy and when it stops.
 */
#include "engine/net/WebRequest.h"
#include "engine/core/Log.h"
#include "engine/net/PackageFileRequest.h"
#include "engine/net/RequestWorker.h"
#include "engine/net/TestHttpServer.h"
#include "engine/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace eng {
namespace {

// Waits for the worker; the limit only keeps a broken build from hanging the test run.
bool WaitDone(const WebRequestOperationPtr& operation) {
    // 3000 rounds of 10 ms give up after roughly 30 seconds. The result is then false, so callers
    // assert it before they read the operation's fields.
    for (int i = 0; i < 3000 && !operation->IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return operation->IsDone();
}

std::vector<std::uint8_t> SampleBytes() {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 70'000; ++i) {
        // i * 31 alone would repeat every 256 bytes, so i >> 7 is mixed in to make neighbouring
        // blocks differ: byte 0 is 0 but byte 256 is 0x00 ^ 2 = 2. A block lost, doubled or moved
        // to a nearby place then shows in a comparison.
        bytes.push_back(static_cast<std::uint8_t>((i * 31) ^ (i >> 7)));
    }
    return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, destroyed at the end of this statement, so the data is flushed
    // and the file closed before a server or request opens it. An empty vector still creates a
    // file, of zero length.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class WebRequestServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(_folder.Path() / "www");
        WriteBytes(_folder.Path() / "www/data.bin", SampleBytes());
        // The served folder and its file exist before the server starts. The scratch folder is the
        // parent of the served one, so what the server helper puts there is not mixed with the
        // served files.
        _server = std::make_unique<test::TestHttpServer>(_folder.Path() / "www", _folder.Path());
        if (_server->Port() == 0) {
            // A skip in SetUp also keeps the test body from running, so the tests may use _server
            // without checking its port again.
            GTEST_SKIP() << "python3 http.server is not available";
        }
    }

    // Members are destroyed in reverse order: the worker first, then the server, then the folder.
    // Requests thus end while the server they talk to and the files it serves still exist; keep
    // this order.
    test::TempFolder _folder;
    std::unique_ptr<test::TestHttpServer> _server;
    RequestWorker _worker;
};

TEST_F(WebRequestServerTest, DownloadGivesTheExactBytes) {
    const auto operation = WebRequest::Get(_server->Url("/data.bin"), {}, _worker);
    ASSERT_TRUE(WaitDone(operation));
    EXPECT_TRUE(operation->Succeeded()) << operation->error;
    EXPECT_EQ(operation->responseCode, 200);
    EXPECT_EQ(operation->bytes, SampleBytes());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
}

TEST_F(WebRequestServerTest, AnUploadSendsItsMethodBodyTypeAndHeaders) {
    struct Case {
        const char* method; // as given; empty sends a POST
        const char* sent;
    };
    // The NUL is added as a counted string because a literal converted from a char pointer would
    // stop there. The body is 7 + 1 + 70,000 = 70,008 bytes, so code that measures it as a C
    // string would send only the first 7.
    const std::string body = std::string("{\"a\":1}") + std::string(1, '\0') + std::string(70'000, 'x');
    for (const Case& c : {Case{"", "POST"}, Case{"POST", "POST"}, Case{"PUT", "PUT"}}) {
        const auto operation = WebRequest::Send(
            _server->Url("/echo"), {c.method, body, "application/json", {"X-Test: yes"}}, {}, _worker);
        ASSERT_TRUE(WaitDone(operation));
        ASSERT_TRUE(operation->Succeeded()) << operation->error;
        const std::string answer = operation->Text();
        // The server answers with Python's json.dumps, which puts a space after each colon; the
        // searched texts have to match that spacing.
        EXPECT_NE(answer.find(std::string("\"method\": \"") + c.sent + "\""), std::string::npos)
            << answer.substr(0, 200);
        EXPECT_NE(answer.find("\"type\": \"application/json\""), std::string::npos);
        EXPECT_NE(answer.find("\"test\": \"yes\""), std::string::npos);
        // libcurl can add "Expect: 100-continue" to a large upload by itself and then wait for the
        // server's go-ahead. The echo reports that header, and gives an empty text when it was not
        // sent.
        EXPECT_NE(answer.find("\"expect\": \"\""), std::string::npos) << "no 100-continue round trip";
        EXPECT_NE(answer.find(std::string(70'000, 'x')), std::string::npos)
            << "the whole body, past its NUL byte";
    }
    // A GET takes the headers only.
    const auto read =
        WebRequest::Send(_server->Url("/echo"), {"GET", body, "", {"X-Test: yes"}}, {}, _worker);
    ASSERT_TRUE(WaitDone(read));
    ASSERT_TRUE(read->Succeeded()) << read->error;
    EXPECT_NE(read->Text().find("\"method\": \"GET\""), std::string::npos) << read->Text();
    EXPECT_NE(read->Text().find("\"test\": \"yes\""), std::string::npos);
    // The echo handler reads as many bytes as Content-Length names, for a GET too, so a body sent
    // by mistake would appear here.
    EXPECT_NE(read->Text().find("\"body\": \"\""), std::string::npos) << "no body";
    const auto local = WebRequest::Send("file:///tmp/anything", {"POST", "x", "", {}}, {}, _worker);
    ASSERT_TRUE(WaitDone(local));
    EXPECT_FALSE(local->Succeeded());
}

TEST_F(WebRequestServerTest, RedirectsAreFollowedWithinHttp) {
    // The server copies everything after the '?' into its Location header, so this one points to
    // /data.bin on the same server and the next one to a file address.
    const auto followed = WebRequest::Get(_server->Url("/redirect?/data.bin"), {}, _worker);
    // A server must not be able to send the client to a local file.
    const auto toFile = WebRequest::Get(_server->Url("/redirect?file:///etc/hostname"), {}, _worker);
    ASSERT_TRUE(WaitDone(followed));
    ASSERT_TRUE(WaitDone(toFile));
    EXPECT_TRUE(followed->Succeeded()) << followed->error;
    EXPECT_EQ(followed->bytes, SampleBytes());
    EXPECT_FALSE(toFile->Succeeded());
    EXPECT_TRUE(toFile->bytes.empty());
}

TEST_F(WebRequestServerTest, FailuresKeepStatusAndExplainThemselves) {
    LogCapture log;
    const auto missing = WebRequest::Get(_server->Url("/absent.bin"), {}, _worker);
    const auto cutShort = WebRequest::Get(_server->Url("/short"), {}, _worker);
    WebRequestOptions impatient;
    // Far below the 30 seconds for which /slow sleeps, so the client's own limit has to end the
    // request.
    impatient.timeout = std::chrono::milliseconds(300);
    const auto slow = WebRequest::Get(_server->Url("/slow"), impatient, _worker);
    for (const auto& operation : {missing, cutShort, slow}) {
        ASSERT_TRUE(WaitDone(operation));
        EXPECT_FALSE(operation->Succeeded()) << operation->Url();
    }
    EXPECT_EQ(missing->responseCode, 404);
    EXPECT_EQ(missing->error, "HTTP status 404");
    // The status line arrived before the body broke off, ten bytes into a declared thousand. A 200
    // therefore does not mean success; callers have to ask Succeeded().
    EXPECT_EQ(cutShort->responseCode, 200);
    EXPECT_NE(cutShort->error.find("curl error 18"), std::string::npos) << cutShort->error; // partial file
    EXPECT_NE(slow->error.find("curl error 28"), std::string::npos) << slow->error;         // timed out
    EXPECT_TRUE(log.Contains("/absent.bin: HTTP status 404"));
}

TEST_F(WebRequestServerTest, AnswersLargerThanTheLimitFailAndAreNotKept) {
    WebRequestOptions options;
    // 1 << 20 is 1,048,576 bytes, the number the error text below must name. /big declares
    // 5,242,880 up front, /endless has to be counted as it arrives, and /bomb stays under the
    // limit unless the decoded bytes are counted.
    options.maxResponseBytes = 1 << 20;
    // With its length, without one, and small on the wire but 64 MB once decoded.
    for (const char* path : {"/big", "/endless", "/bomb"}) {
        SCOPED_TRACE(path);
        const auto operation = WebRequest::Get(_server->Url(path), options, _worker);
        ASSERT_TRUE(WaitDone(operation));
        EXPECT_FALSE(operation->Succeeded());
        EXPECT_THAT(operation->error, ::testing::HasSubstr("larger than 1048576 bytes"));
        EXPECT_TRUE(operation->bytes.empty());
    }
    // The same options let the 70,000-byte file through, so the failures above come from the size
    // and not from having a limit at all.
    const auto small = WebRequest::Get(_server->Url("/data.bin"), options, _worker);
    ASSERT_TRUE(WaitDone(small));
    EXPECT_TRUE(small->Succeeded()) << small->error;
}

TEST_F(WebRequestServerTest, AStalledAnswerEndsAtTheLowSpeedLimit) {
    WebRequestOptions options;
    options.timeout = std::chrono::hours(1);
    // With the overall timeout at an hour, only this limit can give error 28 here. If it did
    // nothing, the server would close after 30 seconds and the error would be a partial transfer
    // instead.
    options.lowSpeedTime = std::chrono::seconds(1);
    const auto operation = WebRequest::Get(_server->Url("/stall"), options, _worker);
    ASSERT_TRUE(WaitDone(operation));
    EXPECT_FALSE(operation->Succeeded());
    EXPECT_THAT(operation->error, ::testing::HasSubstr("curl error 28")); // too slow
}

TEST_F(WebRequestServerTest, ADeadlineEndsTheRequestWhateverItsTimeOutsSay) {
    WebRequestOptions options;
    options.timeout = std::chrono::hours(1);
    // The deadline is a point in time, not a duration, so options kept for later requests carry
    // the same end moment with them.
    options.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    const auto slow = WebRequest::Get(_server->Url("/slow"), options, _worker);
    ASSERT_TRUE(WaitDone(slow));
    EXPECT_FALSE(slow->Succeeded());
    EXPECT_THAT(slow->error, ::testing::HasSubstr("time limit"));

    // A deadline already past must fail the request even though /data.bin would answer at once.
    options.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const auto late = WebRequest::Get(_server->Url("/data.bin"), options, _worker);
    ASSERT_TRUE(WaitDone(late));
    EXPECT_THAT(late->error, ::testing::HasSubstr("time limit"));
}

TEST(WebRequest, ARefusedAddressIsLoggedEscaped) {
    RequestWorker worker;
    LogCapture log;
    const auto operation =
        WebRequest::Get("gopher://x\n2026/01/01,00:00:00.000,Fake.Line(),all is well", {}, worker);
    ASSERT_TRUE(WaitDone(operation));
    ASSERT_FALSE(operation->Succeeded());
    // Without a captured line the loop below would check nothing and still pass.
    ASSERT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a line break in an address fakes a log line";
    }
    EXPECT_TRUE(log.Contains("gopher://x\\n2026/01/01"));
}

TEST(WebRequest, ConnectionRefusedIsAnError) {
    // A bound socket that does not listen: connections to its port are refused, and no one else gets it.
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which lets the system pick a free one; getsockname
    // below reads back which it was.
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &size);

    RequestWorker worker;
    const auto operation =
        WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", {}, worker);
    ASSERT_TRUE(WaitDone(operation));
    // Closed only after the request has ended, since the port could otherwise go to another
    // program that accepts the connection.
    close(socketFd);
    EXPECT_FALSE(operation->Succeeded());
    // No HTTP answer arrived, so there is no status to keep and the code stays 0.
    EXPECT_EQ(operation->responseCode, 0);
    EXPECT_NE(operation->error.find("curl error 7"), std::string::npos)
        << operation->error; // couldn't connect
}

TEST(WebRequest, LocalFilesAreReadByPathOrFileUrl) {
    test::TempFolder folder;
    // The space in the folder name is the point: a plain path carries it as it is, while the file
    // URL below has to write it as %20 and have it decoded.
    std::filesystem::create_directories(folder.Path() / "json data");
    const std::filesystem::path file = folder.Path() / "json data/Android";
    WriteBytes(file, SampleBytes());
    WriteBytes(folder.Path() / "empty", {});

    RequestWorker worker;
    const auto byPath = WebRequest::Get(file.string(), {}, worker);
    const auto byUrl =
        WebRequest::Get("file://" + folder.Path().string() + "/json%20data/Android", {}, worker);
    const auto direct = PackageFileRequest::Read(file, worker);
    const auto empty = PackageFileRequest::Read(folder.Path() / "empty", worker);
    for (const auto& operation : {byPath, byUrl, direct, empty}) {
        ASSERT_TRUE(WaitDone(operation));
        EXPECT_TRUE(operation->Succeeded()) << operation->Url() << ": " << operation->error;
    }
    EXPECT_EQ(byPath->bytes, SampleBytes());
    EXPECT_EQ(byUrl->bytes, SampleBytes());
    EXPECT_EQ(direct->bytes, SampleBytes());
    // An empty file is a success with no bytes, so callers cannot take empty bytes as a sign of
    // failure.
    EXPECT_TRUE(empty->bytes.empty());
}

TEST(WebRequest, BadLocalAddressesFail) {
    test::TempFolder folder;
    RequestWorker worker;
    LogCapture log;
    const std::string cases[] = {
        (folder.Path() / "absent").string(),
        folder.Path().string(), // a folder, not a file
        "file://otherhost/etc/hostname",
        "ftp://example.com/file",
    };
    for (const std::string& url : cases) {
        const auto operation = WebRequest::Get(url, {}, worker);
        ASSERT_TRUE(WaitDone(operation)) << url;
        EXPECT_FALSE(operation->Succeeded()) << url;
        EXPECT_FALSE(operation->error.empty()) << url;
        EXPECT_TRUE(log.Contains(url)) << url;
    }
}

TEST(WebRequest, SchemeOfAddresses) {
    // A scheme starts with a letter, goes on with letters, digits, '+', '-' or '.', and comes back
    // in lower case. Anything else before "://", or no "://" at all, gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"HTTPS://example.com", "https"},
        {"file:///a", "file"},
        {"/abs/path", ""},
        {"relative/path", ""},
        {"://x", ""},
        {"1http://x", ""},
        {"c++://x", "c++"},
        {"a b://x", ""},
    };
    for (const auto& [url, scheme] : cases) {
        EXPECT_EQ(WebRequest::Scheme(url), scheme) << url;
    }
}

TEST(RequestWorker, ShutdownAbandonsWorkInProgressAndLater) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "www");
    test::TestHttpServer server(folder.Path() / "www", folder.Path());
    if (server.Port() == 0) {
        GTEST_SKIP() << "python3 http.server is not available";
    }
    auto worker = std::make_unique<RequestWorker>();
    const auto slow = WebRequest::Get(server.Url("/slow"), {}, *worker);
    // Hold the worker in a task so that the next request is still queued when shutdown begins.
    std::atomic<bool> release{false};
    // Atomic because the worker's task sets it while this thread polls it; release goes the other
    // way.
    std::atomic<bool> taskStarted{false};
    bool abandonedTaskRan = false;
    worker->Post(
        [&] {
            taskStarted = true;
            while (!release) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        },
        [] {});
    const auto queued = PackageFileRequest::Read(folder.Path() / "never-read", *worker);
    worker->Post([&] { abandonedTaskRan = true; }, [] {});
    // Shutdown must not begin before the holding task runs, or that task could itself be abandoned
    // and hold nothing.
    while (!taskStarted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::thread shutdown([&] { worker->Shutdown(); });
    // Shutdown has raised its flag once a post is refused on the spot, on this thread.
    const std::thread::id thisThread = std::this_thread::get_id();
    std::atomic<bool> refused{false};
    while (!refused) {
        // The second callable is called when a task is given up. For a post accepted just before
        // the flag went up that may happen on another thread, so the thread check counts only a
        // refusal made inside this very call.
        worker->Post([] {},
                     [&] {
                         if (std::this_thread::get_id() == thisThread) {
                             refused = true;
                         }
                     });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Let go only now that the flag is up; earlier, the worker could have moved on to the queued
    // read and run it. The captured locals must outlive the join, as the tasks hold references to
    // them.
    release = true;
    shutdown.join();

    for (const auto& operation : {slow, queued}) {
        ASSERT_TRUE(operation->IsDone()); // Shutdown returns only after every operation finished
        EXPECT_EQ(operation->error, RequestWorker::kAbandonedMessage);
    }
    EXPECT_FALSE(abandonedTaskRan);

    const auto late = WebRequest::Get(server.Url("/data.bin"), {}, *worker);
    // Checked without waiting: after shutdown a request comes back already finished, with the
    // abandoned message as its error.
    ASSERT_TRUE(late->IsDone());
    EXPECT_EQ(late->error, RequestWorker::kAbandonedMessage);
}

} // namespace
} // namespace eng
