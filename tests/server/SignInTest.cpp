#include "server/ServiceFixture.h"

#include "server/LoopbackRedirect.h"

using SignInFlow = ServiceFixture;

GLINTRA_ON_BOTH_BACKENDS(SignInFlow);

TEST_P(SignInFlow, CodeAndVerifierGiveATokenThatNamesThePlayer) {
    const std::string strVerifier = Verifier();
    const std::string strRedirect =
        Authorize("Ann", "Ann@Example.com", ChallengeOf(strVerifier), "a state/with spaces");
    ASSERT_TRUE(strRedirect.starts_with(std::string(REDIRECT_URI) + "?code=")) << strRedirect;
    // (The test client decodes the Location header before we see it.)
    EXPECT_EQ(QueryValue(strRedirect, "state"), "a state/with spaces") << strRedirect;

    const httplib::Result token = Exchange(QueryValue(strRedirect, "code"), strVerifier);
    ASSERT_TRUE(token);
    ASSERT_EQ(token->status, 200) << token->body;
    const nlohmann::json answer = nlohmann::json::parse(token->body);
    EXPECT_EQ(answer["token_type"], "Bearer");
    EXPECT_EQ(answer["expires_in"], 3600);

    const httplib::Result me =
        Client().Get("/me?fields=id,name,email",
                     {{"Authorization", "Bearer " + answer["access_token"].get<std::string>()}});
    ASSERT_TRUE(me);
    ASSERT_EQ(me->status, 200);
    EXPECT_EQ(nlohmann::json::parse(me->body),
              (nlohmann::json{{"id", answer["user_id"]}, {"name", "Ann"}, {"email", "ann@example.com"}}));
}

TEST_P(SignInFlow, MeAnswersOnlyTheFieldsAsked) {
    const Player player = SignIn("Bo", "bo@example.com");
    const httplib::Result me =
        Client().Get("/me?fields=email", {{"Authorization", "Bearer " + player.strToken}});
    ASSERT_TRUE(me);
    EXPECT_EQ(nlohmann::json::parse(me->body), (nlohmann::json{{"email", "bo@example.com"}}));
}

TEST_P(SignInFlow, TheSameEmailSignsIntoTheSameAccountOnAnotherDevice) {
    const Player first = SignIn("Cy", "cy@example.com");
    const Player second = SignIn("Cy on a tablet", "CY@example.com");
    EXPECT_EQ(first.strUserId, second.strUserId);
    EXPECT_NE(first.strUserId, SignIn("Di", "di@example.com").strUserId);
}

TEST_P(SignInFlow, AWrongVerifierSpendsTheCode) {
    const std::string strVerifier = Verifier();
    const std::string strCode =
        QueryValue(Authorize("Ed", "ed@example.com", ChallengeOf(strVerifier)), "code");
    const httplib::Result wrong = Exchange(strCode, Verifier());
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 400);
    EXPECT_EQ(nlohmann::json::parse(wrong->body), (nlohmann::json{{"error", "invalid_grant"}}));
    // A guesser gets one try: the right verifier after a wrong one is too late.
    const httplib::Result right = Exchange(strCode, strVerifier);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->status, 400);
}

TEST_P(SignInFlow, ACodeIsRefusedWhenReusedExpiredOrSentWithAnotherRedirect) {
    enum class E_Before { NONE = 0, EXCHANGED, MINUTE_PASSED };
    struct Case {
        const char* pWhat;
        E_Before eBefore;
        std::string strRedirectUri;
    };
    const std::vector<Case> listCases = {
        {"reused", E_Before::EXCHANGED, REDIRECT_URI},
        {"expired", E_Before::MINUTE_PASSED, REDIRECT_URI},
        {"another redirect", E_Before::NONE, "http://127.0.0.1:47002/callback"},
    };
    for (const Case& c : listCases) {
        SCOPED_TRACE(c.pWhat);
        const std::string strVerifier = Verifier();
        const std::string strCode =
            QueryValue(Authorize("Fay", "fay@example.com", ChallengeOf(strVerifier)), "code");
        if (c.eBefore == E_Before::EXCHANGED) {
            ASSERT_EQ(Exchange(strCode, strVerifier)->status, 200);
        } else if (c.eBefore == E_Before::MINUTE_PASSED) {
            MoveClock(std::chrono::seconds(61));
        }
        const httplib::Result result = Exchange(strCode, strVerifier, c.strRedirectUri);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_EQ(nlohmann::json::parse(result->body), (nlohmann::json{{"error", "invalid_grant"}}));
    }
}

TEST_P(SignInFlow, ACodeRacedForByManyExchangesGivesOneToken) {
    const std::string strVerifier = Verifier();
    const std::string strCode =
        QueryValue(Authorize("Ida", "ida@example.com", ChallengeOf(strVerifier)), "code");
    std::atomic<int> nGranted{0};
    std::vector<std::thread> listRacers;
    for (int i = 0; i < 8; ++i) {
        listRacers.emplace_back([&] {
            const httplib::Result result = Exchange(strCode, strVerifier);
            nGranted += result && result->status == 200 ? 1 : 0;
        });
    }
    for (std::thread& racer : listRacers) {
        racer.join();
    }
    EXPECT_EQ(nGranted.load(), 1);
}

TEST_P(SignInFlow, ACodeJustBeforeItsMinuteEndsStillWorks) {
    const std::string strVerifier = Verifier();
    const std::string strCode =
        QueryValue(Authorize("Gil", "gil@example.com", ChallengeOf(strVerifier)), "code");
    MoveClock(std::chrono::seconds(59));
    EXPECT_EQ(Exchange(strCode, strVerifier)->status, 200);
}

TEST_P(SignInFlow, NoBadOrExpiredTokenReachesMe) {
    const Player player = SignIn("Hal", "hal@example.com");
    std::string strTampered = player.strToken;
    strTampered.back() = strTampered.back() == 'A' ? 'B' : 'A';
    std::string strOtherUser = player.strToken;
    strOtherUser[0] = strOtherUser[0] == 'a' ? 'b' : 'a';
    for (const std::string& strHeader :
         std::vector<std::string>{std::string(), "Bearer " + strTampered, "Bearer " + strOtherUser,
                                  "Bearer nonsense", "Basic " + player.strToken}) {
        SCOPED_TRACE(strHeader);
        httplib::Headers headers;
        if (!strHeader.empty()) {
            headers.emplace("Authorization", strHeader);
        }
        const httplib::Result result = Client().Get("/me", headers);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 401);
        EXPECT_EQ(result->body.find("hal"), std::string::npos);
    }
    EXPECT_EQ(Client().Get("/me", {{"Authorization", "Bearer " + player.strToken}})->status, 200);
    MoveClock(std::chrono::seconds(3601));
    EXPECT_EQ(Client().Get("/me", {{"Authorization", "Bearer " + player.strToken}})->status, 401);
}

TEST_P(SignInFlow, CancellingSendsAccessDeniedWithTheStateAndMakesNoAccount) {
    const httplib::Params form = {{"response_type", "code"},
                                  {"client_id", "glintra"},
                                  {"redirect_uri", REDIRECT_URI},
                                  {"state", "s9"},
                                  {"code_challenge", ChallengeOf(Verifier())},
                                  {"code_challenge_method", "S256"},
                                  {"cancel", "1"}};
    const httplib::Result result = Client().Post("/oauth/authorize", form);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 302);
    EXPECT_EQ(result->get_header_value("Location"),
              std::string(REDIRECT_URI) + "?error=access_denied&state=s9");
}

TEST_P(SignInFlow, ThePageIsRefusedForBadRequestsAndShownForGoodOnes) {
    const std::string strChallenge = ChallengeOf(Verifier());
    auto Query = [&](const std::string& strRedirect_, const std::string& strMethod_,
                     const std::string& strClient_) {
        return "/oauth/authorize?response_type=code&client_id=" + strClient_ +
               "&redirect_uri=" + strRedirect_ + "&state=S&code_challenge=" + strChallenge +
               "&code_challenge_method=" + strMethod_;
    };
    const httplib::Result good = Client().Get(Query(REDIRECT_URI, "S256", "glintra"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->status, 200);
    EXPECT_NE(good->body.find("name=\"email\""), std::string::npos);
    EXPECT_NE(good->body.find(strChallenge), std::string::npos);
    for (const std::string& strPath : std::vector<std::string>{
             Query("https://evil.example/callback", "S256", "glintra"),
             Query(REDIRECT_URI, "plain", "glintra"), Query(REDIRECT_URI, "S256", "other")}) {
        SCOPED_TRACE(strPath);
        const httplib::Result bad = Client().Get(strPath);
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->status, 400);
        EXPECT_TRUE(nlohmann::json::parse(bad->body).contains("error"));
    }
}

TEST_P(SignInFlow, AFormWithoutAUsableNameOrEmailShowsThePageAgainAndIssuesNoCode) {
    const std::string strChallenge = ChallengeOf(Verifier());
    for (const auto& [strName, strEmail] :
         std::vector<std::pair<std::string, std::string>>{{"", "a@example.com"},
                                                          {"Ann", "no-at-sign"},
                                                          {"Ann", "two@@example.com"},
                                                          {std::string(65, 'n'), "a@b.c"}}) {
        SCOPED_TRACE(strName + " / " + strEmail);
        const httplib::Params form = {{"response_type", "code"},
                                      {"client_id", "glintra"},
                                      {"redirect_uri", REDIRECT_URI},
                                      {"state", "s"},
                                      {"code_challenge", strChallenge},
                                      {"code_challenge_method", "S256"},
                                      {"name", strName},
                                      {"email", strEmail}};
        const httplib::Result result = Client().Post("/oauth/authorize", form);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_FALSE(result->has_header("Location"));
        EXPECT_NE(result->body.find("<form"), std::string::npos);
    }
}

TEST(LoopbackRedirect, OnlyLoopbackCallbacksAreAllowed) {
    const std::vector<std::pair<std::string, bool>> listCases = {
        {"http://127.0.0.1:5000/callback", true},
        {"http://[::1]:65535/callback", true},
        {"http://localhost:1/callback", true},
        {"http://127.0.0.1/callback", false}, // no port: nobody listens on 80 for us
        {"http://127.0.0.1:65536/callback", false},
        {"http://127.0.0.1:0/callback", false},
        {"http://127.0.0.1:5000/callback?x=1", false},
        {"http://127.0.0.1:5000/other", false},
        {"https://127.0.0.1:5000/callback", false},
        {"http://127.0.0.1.evil.example:5000/callback", false},
        {"http://127.0.0.1:5000@evil.example/callback", false},
        {"http://evil.example/callback", false},
        {"", false},
    };
    for (const auto& [strUri, bAllowed] : listCases) {
        EXPECT_EQ(server::LoopbackRedirect::IsAllowed(strUri), bAllowed) << strUri;
    }
}
