/*
 * Runs the whole sign-in against a local game server and a scripted browser, then tests the
 * loopback redirect receiver alone over HTTP. The fixture gives each test its own temporary
 * directory, server and token file, but SocialLogin is one shared instance, so it is configured
 * anew each time. A sign-in is a routine that advances only while frames are stepped, and its
 * outcome arrives in a shared result object. Configuring again and then calling Init stands for
 * the next run of the game.
 */
#include "platform/SocialLogin.h"
#include "platform/LoopbackRedirect.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "support/GameServer.h"
#include "support/RoutineRunner.h"
#include "support/TestBrowser.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

using platform::SocialLogin;

class SignIn : public ::testing::Test {
protected:
    // The server comes first because Configure passes on its address. A failed assertion here
    // keeps the test body from running.
    void SetUp() override {
        server = std::make_unique<test_support::GameServer>(test.TempDir() / "server");
        ASSERT_FALSE(server->Address().empty()) << "glintra-server did not start";
        Configure();
        SocialLogin::Instance().UseBrowser(browser.Opener());
        runner = eng::SceneObject::Create("Runner")->AddComponent<test_support::RoutineRunner>();
    }
    // The shared SocialLogin outlives the fixture, so it must not keep an opener that belongs to
    // the fixture's browser.
    void TearDown() override { SocialLogin::Instance().UseBrowser(nullptr); }

    void Configure() {
        SocialLogin::Instance().Configure(
            {server->Address(), std::chrono::seconds(5), std::chrono::seconds(5), tokenFile});
    }
    // Runs a routine of the sign-in to its end, frame by frame with real time for the service.
    void RunToEnd(eng::Routine routine_) {
        const eng::RoutineHandle handle = runner->StartRoutine(std::move(routine_));
        // 2000 frames with 5 ms of sleep give the routine at least 10 seconds of real time, longer
        // than either 5-second limit in Configure, so those limits can end it first.
        for (int frame = 0; frame < 2000 && handle.IsRunning(); ++frame) {
            test.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A fatal assertion leaves only this helper. The caller goes on with whatever the result
        // holds by then.
        ASSERT_FALSE(handle.IsRunning());
    }
    std::shared_ptr<SocialLogin::LoginResult> LogIn() {
        auto result = std::make_shared<SocialLogin::LoginResult>();
        RunToEnd(SocialLogin::Instance().CoLogInWithReadPermissions({"email"}, result));
        return result;
    }

    // Members are built in this order and destroyed in reverse: the token path and the server's
    // directory need the engine's TempDir, so the engine must stay first.
    eng::testing::TestEngine test;
    std::filesystem::path tokenFile = test.TempDir() / "data/SocialLogin/token.json";
    std::unique_ptr<test_support::GameServer> server;
    test_support::TestBrowser browser;
    eng::Behaviour* runner = nullptr;
};

TEST_F(SignIn, SignsInKeepsTheTokenForTheNextRunAndAnswersTheGraph) {
    SocialLogin& login = SocialLogin::Instance();
    login.Init(nullptr);
    EXPECT_FALSE(login.IsLoggedIn());
    browser.Answer(test_support::TestBrowser::E_Answer::SIGN_IN, "Ada", "ada@players.invalid");
    const auto result = LogIn();
    ASSERT_TRUE(result->bLoggedIn) << result->strError;
    EXPECT_TRUE(login.IsLoggedIn());
    const std::string userId = login.UserId();
    EXPECT_FALSE(userId.empty());

    auto graph = std::make_shared<SocialLogin::GraphResult>();
    RunToEnd(login.CoGraphRequest("/me?fields=id,name,email", graph));
    ASSERT_TRUE(graph->strError.empty()) << graph->strError;
    EXPECT_EQ(graph->dicResult["id"], userId);
    EXPECT_EQ(graph->dicResult["name"], "Ada");
    EXPECT_EQ(graph->dicResult["email"], "ada@players.invalid");

    // Masking with 0777 leaves just the permission bits. The token must be readable and writable
    // by its owner alone, and its directory closed to others.
    struct stat file {};
    ASSERT_EQ(stat(tokenFile.c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600);
    ASSERT_EQ(stat(tokenFile.parent_path().c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0700);

    // The next run reads it back and is signed in as the same player, without the browser.
    Configure();
    // Configure has dropped the signed-in state held in memory, so the sign-in seen after Init can
    // come only from the file.
    EXPECT_FALSE(login.IsLoggedIn());
    login.Init(nullptr);
    EXPECT_TRUE(login.IsLoggedIn());
    EXPECT_EQ(login.UserId(), userId);
    EXPECT_EQ(browser.pagesOpened(), 1);
}

TEST_F(SignIn, AKeptTokenThatExpiredOrIsDamagedSignsOut) {
    // No sign-in has run in this test to create the directory.
    std::filesystem::create_directories(tokenFile.parent_path());
    for (const char* kept : {R"({"access_token":"T","user_id":"u1","expires_at":1000})",
                             R"({"access_token":"T","user_id":"u1"})", "{not json"}) {
        SCOPED_TRACE(kept);
        // The temporary stream replaces the previous case's content and closes at the end of the
        // statement, so the text is on disk before Init reads it.
        std::ofstream(tokenFile) << kept;
        Configure();
        SocialLogin::Instance().Init(nullptr);
        EXPECT_TRUE(SocialLogin::Instance().IsInitialized());
        EXPECT_FALSE(SocialLogin::Instance().IsLoggedIn());
    }
}

TEST_F(SignIn, ACancelledOrUnansweredPageEndsSignedOut) {
    browser.Answer(test_support::TestBrowser::E_Answer::CANCEL);
    auto result = LogIn();
    EXPECT_FALSE(result->bLoggedIn);
    EXPECT_TRUE(result->bCancelled) << result->strError;
    EXPECT_EQ(browser.callbackStatus(), 200) << "the browser is told it may close";

    // Only the first limit is shortened: an unanswered page then fails after 300 ms instead of 5
    // seconds. That ending counts as an error, not as a cancellation.
    SocialLogin::Instance().Configure(
        {server->Address(), std::chrono::milliseconds(300), std::chrono::seconds(5), tokenFile});
    browser.Answer(test_support::TestBrowser::E_Answer::WALK_AWAY);
    result = LogIn();
    EXPECT_FALSE(result->bLoggedIn);
    EXPECT_FALSE(result->bCancelled);
    EXPECT_NE(result->strError.find("time limit"), std::string::npos) << result->strError;
    EXPECT_FALSE(SocialLogin::Instance().IsLoggedIn());
}

// A redirect with a foreign or missing state also finishes the wait, with an error and an empty
// code, so the table expects IsDone for refused redirects too.
TEST(LoopbackRedirect, OnlyThisSignInsStateIsTakenAndOnlyOnce) {
    struct Case {
        const char* name;
        std::string query;
        std::string code;
        std::string error;
        int status;
    };
    for (const Case& c : std::vector<Case>{
             {"the code", "?code=C1&state=S", "C1", "", 200},
             {"cancelled", "?error=access_denied&state=S", "", "access_denied", 200},
             {"another state", "?code=C1&state=T", "", "the redirect's state is not this sign-in's", 400},
             {"no state", "?code=C1", "", "the redirect's state is not this sign-in's", 400},
         }) {
        SCOPED_TRACE(c.name);
        platform::LoopbackRedirect redirect;
        ASSERT_TRUE(redirect.Listen("S"));
        const std::string uri = redirect.RedirectUri();
        ASSERT_EQ(uri.rfind("http://127.0.0.1:", 0), 0u);
        // The client wants scheme, host and port only, so the URI is cut at its last slash.
        httplib::Client browser(uri.substr(0, uri.rfind('/')));
        const httplib::Result first = browser.Get(("/callback" + c.query).c_str());
        ASSERT_TRUE(first);
        EXPECT_EQ(first->status, c.status);
        ASSERT_TRUE(redirect.IsDone());
        EXPECT_EQ(redirect.Code(), c.code);
        EXPECT_EQ(redirect.Error(), c.error);
        // This request carries the right state and a new code, so the 410 can only come from the
        // first redirect having been taken, even where that one was refused.
        const httplib::Result again = browser.Get("/callback?code=C2&state=S");
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 410) << "a second redirect changes nothing";
        EXPECT_EQ(redirect.Code(), c.code);
    }
}

} // namespace
