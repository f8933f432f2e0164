/*
 * Checks the per-player record over HTTP: reading, saving, refusing bad input, and the stream that
 * reports saves. Tests sign players in through the fixture, act with their tokens, and read the
 * record back to prove what a request did or did not change. Stream tests wait for the event sent
 * on connect before they save anything; otherwise the save could arrive as that first event and
 * the expected second one would not come.
 */
#include "server/ServiceFixture.h"

using Records = ServiceFixture;

GLINTRA_ON_BOTH_BACKENDS(Records);

TEST_P(Records, ARecordIsNullUntilSavedThenReadsBackAsSaved) {
    const Player player = SignIn("Ann", "ann@example.com");
    const httplib::Result before = GetRecord(player, player.strUserId);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->status, 200);
    // A player without a record gets a 200 with JSON null, not a 404.
    EXPECT_EQ(before->body, "null");

    const httplib::Result put = PutRecord(player, player.strUserId, GOOD_RECORD);
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    // Both sides are parsed so that member order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(put->body), nlohmann::json::parse(GOOD_RECORD));
    EXPECT_EQ(nlohmann::json::parse(GetRecord(player, player.strUserId)->body),
              nlohmann::json::parse(GOOD_RECORD));

    // A later save replaces the record as a whole: level 1 with zero counters is stored as sent,
    // without merging in earlier values.
    const std::string strBehind =
        R"({"lv":1,"sec":0,"cbs":0,"coin":0,"skin":{"skinList":[0],"currentSkin":0}})";
    ASSERT_EQ(PutRecord(player, player.strUserId, strBehind)->status, 200);
    EXPECT_EQ(nlohmann::json::parse(GetRecord(player, player.strUserId)->body),
              nlohmann::json::parse(strBehind));
}

TEST_P(Records, AnotherPlayersTokenCanNeitherReadNorWriteNorWatch) {
    const Player owner = SignIn("Ann", "ann@example.com");
    const Player other = SignIn("Bo", "bo@example.com");
    ASSERT_EQ(PutRecord(owner, owner.strUserId, GOOD_RECORD)->status, 200);

    const httplib::Result read = GetRecord(other, owner.strUserId);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 403);
    EXPECT_EQ(read->body.find("340"), std::string::npos) << "no data in a refusal";

    const std::string strTheirs =
        R"({"lv":99,"sec":9,"cbs":9,"coin":1,"skin":{"skinList":[0],"currentSkin":0}})";
    const httplib::Result write = PutRecord(other, owner.strUserId, strTheirs);
    ASSERT_TRUE(write);
    EXPECT_EQ(write->status, 403);

    StreamReader stream(_service->port(), other, owner.strUserId);
    // The refusal ends the stream, which ends the wait early with no events instead of after the
    // full timeout.
    EXPECT_TRUE(stream.WaitForEvents(1).empty());
    EXPECT_EQ(stream.status(), 403);

    EXPECT_EQ(nlohmann::json::parse(GetRecord(owner, owner.strUserId)->body),
              nlohmann::json::parse(GOOD_RECORD));
    // The refused write must not have landed under the writer's own id either.
    EXPECT_EQ(GetRecord(other, other.strUserId)->body, "null");
}

TEST_P(Records, WithoutAValidTokenNothingIsReadOrWritten) {
    const Player owner = SignIn("Ann", "ann@example.com");
    ASSERT_EQ(PutRecord(owner, owner.strUserId, GOOD_RECORD)->status, 200);
    // Right user id, unreadable token: this is a 401, while a valid token for someone else's
    // record gives 403.
    Player stranger{owner.strUserId, "not-a-token"};
    EXPECT_EQ(GetRecord(stranger, owner.strUserId)->status, 401);
    EXPECT_EQ(PutRecord(stranger, owner.strUserId, GOOD_RECORD)->status, 401);
    // The service takes its time from the fixture's clock, so the token that saved the record a
    // moment ago expires without any real waiting.
    MoveClock(std::chrono::hours(2));
    EXPECT_EQ(GetRecord(owner, owner.strUserId)->status, 401);
}

// One refused request: the label names it in failure traces, and the status separates bad content
// (400) from too much of it (413).
struct BadBody {
    const char* pLabel;
    std::string strBody;
    int nStatus;
};

void PrintTo(const BadBody& case_, std::ostream* out_) {
    *out_ << case_.pLabel;
}

// Has a name of its own because the suite is instantiated and reported under the name given to
// TEST_P.
class RecordBodies : public ServiceFixture {};

// A good record is saved first and read back after each case, so a body that was refused but
// partly applied would show. The later cases each depart from a well-formed record in one respect,
// which ties the refusal to that respect.
TEST_P(RecordBodies, MalformedOversizedAndWrongShapeBodiesChangeNothing) {
    const std::vector<BadBody> listCases = {
        {"not JSON", R"({"lv":12,)", 400},
        {"empty", "", 400},
        {"an array", "[1,2]", 400},
        {"null", "null", 400},
        {"missing coin", R"({"lv":1,"sec":0,"cbs":0,"skin":{"skinList":[0],"currentSkin":0}})", 400},
        {"an extra member",
         R"({"lv":1,"sec":0,"cbs":0,"coin":0,"x":1,"skin":{"skinList":[0],"currentSkin":0}})", 400},
        {"a fraction", R"({"lv":1.5,"sec":0,"cbs":0,"coin":0,"skin":{"skinList":[0],"currentSkin":0}})", 400},
        {"a number as text", R"({"lv":"1","sec":0,"cbs":0,"coin":0,"skin":{"skinList":[0],"currentSkin":0}})",
         400},
        {"beyond 32 bits",
         R"({"lv":1,"sec":0,"cbs":0,"coin":2147483648,"skin":{"skinList":[0],"currentSkin":0}})", 400},
        {"a boolean", R"({"lv":true,"sec":0,"cbs":0,"coin":0,"skin":{"skinList":[0],"currentSkin":0}})", 400},
        {"skin list of texts",
         R"({"lv":1,"sec":0,"cbs":0,"coin":0,"skin":{"skinList":["0"],"currentSkin":0}})", 400},
        {"skin without current", R"({"lv":1,"sec":0,"cbs":0,"coin":0,"skin":{"skinList":[0]}})", 400},
        {"skin as array", R"({"lv":1,"sec":0,"cbs":0,"coin":0,"skin":[0]})", 400},
        {"over 64 KiB",
         R"({"lv":1,"sec":0,"cbs":0,"coin":0,"skin":{"skinList":[0],"currentSkin":0}})" +
             std::string(64 * 1024, ' '),
         413},
    };
    const Player player = SignIn("Ann", "ann@example.com");
    ASSERT_EQ(PutRecord(player, player.strUserId, GOOD_RECORD)->status, 200);
    for (const BadBody& c : listCases) {
        SCOPED_TRACE(c.pLabel);
        const httplib::Result result = PutRecord(player, player.strUserId, c.strBody);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.nStatus);
        EXPECT_TRUE(nlohmann::json::parse(result->body).contains("error")) << result->body;
        EXPECT_EQ(nlohmann::json::parse(GetRecord(player, player.strUserId)->body),
                  nlohmann::json::parse(GOOD_RECORD));
    }
}

GLINTRA_ON_BOTH_BACKENDS(RecordBodies);

TEST_P(Records, TheStreamReportsTheValueOnConnectAndEachSave) {
    const Player player = SignIn("Ann", "ann@example.com");
    const Player other = SignIn("Bo", "bo@example.com");
    StreamReader stream(_service->port(), player, player.strUserId);
    const std::vector<nlohmann::json> listFirst = stream.WaitForEvents(1);
    ASSERT_EQ(listFirst.size(), 1u);
    // Nothing is saved yet, so the event on connect carries null, matching what a plain read
    // returns.
    EXPECT_EQ(listFirst[0], (nlohmann::json{{"path", "/"}, {"data", nullptr}}));
    EXPECT_EQ(stream.status(), 200);

    ASSERT_EQ(PutRecord(other, other.strUserId, GOOD_RECORD)->status,
              200); // someone else's save: not reported
    ASSERT_EQ(PutRecord(player, player.strUserId, GOOD_RECORD)->status, 200);
    const std::vector<nlohmann::json> listAll = stream.WaitForEvents(2);
    ASSERT_EQ(listAll.size(), 2u);
    EXPECT_EQ(listAll[1], (nlohmann::json{{"path", "/"}, {"data", nlohmann::json::parse(GOOD_RECORD)}}));
}

TEST_P(Records, EveryOpenStreamOfTheOwnerHearsASave) {
    const Player player = SignIn("Ann", "ann@example.com");
    StreamReader phone(_service->port(), player, player.strUserId);
    StreamReader tablet(_service->port(), player, player.strUserId);
    // Both streams must be open before the save; a late one would get the record as its first
    // event and wait in vain for a second.
    ASSERT_EQ(phone.WaitForEvents(1).size(), 1u);
    ASSERT_EQ(tablet.WaitForEvents(1).size(), 1u);
    ASSERT_EQ(PutRecord(player, player.strUserId, GOOD_RECORD)->status, 200);
    for (StreamReader* pStream : {&phone, &tablet}) {
        const std::vector<nlohmann::json> listEvents = pStream->WaitForEvents(2);
        ASSERT_EQ(listEvents.size(), 2u);
        EXPECT_EQ(listEvents[1]["data"], nlohmann::json::parse(GOOD_RECORD));
    }
}

TEST_P(Records, StoppingTheServiceEndsOpenStreams) {
    const Player player = SignIn("Ann", "ann@example.com");
    StreamReader stream(_service->port(), player, player.strUserId);
    // Proves the stream was open. A connection that failed outright would also end, and the test
    // would pass without showing anything.
    ASSERT_EQ(stream.WaitForEvents(1).size(), 1u);
    _service->Stop();
    EXPECT_TRUE(stream.WaitForEnd());
}

TEST_P(Records, ServicesSharingOneDatabaseShareTokensAndStreams) {
    if (GetParam() != E_Backend::POSTGRES) {
        GTEST_SKIP() << "a SQLite file belongs to one service process";
    }
    // The second service has its own storage object and port. What it shares with the first is the
    // schema and the signing key file.
    const int nSecondPort = StartSecondService();
    const Player player = SignIn("Ann", "ann@example.com");
    StreamReader stream(nSecondPort, player, player.strUserId);
    ASSERT_EQ(stream.WaitForEvents(1).size(), 1u);
    EXPECT_EQ(stream.status(), 200) << "the first service's token works on the second";

    // This goes to the first service while the stream hangs on the second, so the news has to
    // travel through the database.
    ASSERT_EQ(PutRecord(player, player.strUserId, GOOD_RECORD)->status, 200);
    const std::vector<nlohmann::json> listEvents = stream.WaitForEvents(2);
    ASSERT_EQ(listEvents.size(), 2u) << "a save through one service reaches a stream on the other";
    EXPECT_EQ(listEvents[1]["data"], nlohmann::json::parse(GOOD_RECORD));
}

TEST_P(Records, RecordsAccountsAndTokensOutliveARestart) {
    const Player player = SignIn("Ann", "ann@example.com");
    ASSERT_EQ(PutRecord(player, player.strUserId, GOOD_RECORD)->status, 200);
    RestartService(); // the schema step runs again over the existing tables
    // The old token still works because the signing key is read from the same file, and the
    // request finds the new port because the fixture asks the service for it each time.
    EXPECT_EQ(nlohmann::json::parse(GetRecord(player, player.strUserId)->body),
              nlohmann::json::parse(GOOD_RECORD));
    // The e-mail address decides the account; signing in under another name gives the same user
    // id.
    EXPECT_EQ(SignIn("Ann again", "ann@example.com").strUserId, player.strUserId);
}

TEST_P(Records, StreamsBeyondTheCapAreRefusedAndOtherRequestsStillServed) {
    // The fixture's service has 16 request threads, 8 of them kept from streams.
    const Player player = SignIn("Ann", "ann@example.com");
    std::vector<std::unique_ptr<StreamReader>> listOpen;
    for (int i = 0; i < 8; ++i) {
        listOpen.push_back(std::make_unique<StreamReader>(_service->port(), player, player.strUserId));
        // Waiting for each stream's first event ensures that all 8 places are taken before the
        // ninth reader tries.
        ASSERT_EQ(listOpen.back()->WaitForEvents(1).size(), 1u);
    }
    StreamReader refused(_service->port(), player, player.strUserId);
    EXPECT_TRUE(refused.WaitForEnd());
    EXPECT_EQ(refused.status(), 503);
    // With every stream place in use, an ordinary request must still find a thread.
    ASSERT_EQ(PutRecord(player, player.strUserId, GOOD_RECORD)->status, 200);
    EXPECT_EQ(listOpen[7]->WaitForEvents(2).size(), 2u);

    // A stream whose client left frees its place once the next heartbeat finds it gone.
    listOpen.pop_back();
    bool bReopened = false;
    // A refused try ends quickly with no events, so this asks again about every 50 ms, up to 100
    // times, until the place is free.
    for (int nTry = 0; nTry < 100 && !bReopened; ++nTry) {
        StreamReader next(_service->port(), player, player.strUserId);
        bReopened = next.WaitForEvents(1).size() == 1;
        if (!bReopened) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    EXPECT_TRUE(bReopened);
}
