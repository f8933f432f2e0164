/*
 * Posts batches of analytics events and crash reports to the service over HTTP, then counts the
 * stored rows directly through the fixture's storage. Going round the HTTP side matters because
 * the answer tells how many items were accepted, not how many were new. Together the tests pin
 * down two rules: a repeat is recognised by user id and sequence number, and one bad item refuses
 * its whole batch.
 */
#include "server/ServiceFixture.h"

using Collector = ServiceFixture;
using server::Storage;

GLINTRA_ON_BOTH_BACKENDS(Collector);

namespace {

// The pair of user_id and seq identifies an event, so calling this twice with the same arguments
// yields a repeat.
nlohmann::json Event(const std::string& strUserId_, int nSeq_) {
    return {{"name", "level_clear"},
            {"params", {{"level", nSeq_}}},
            {"user_id", strUserId_},
            {"time", 1766000000000 + nSeq_},
            {"seq", nSeq_}};
}

} // namespace

TEST_P(Collector, ABatchSentAgainIsStoredOnce) {
    const std::string strBatch =
        nlohmann::json{{"events", {Event("u1", 1), Event("u1", 2), Event("u2", 1)}}}.dump();
    for (int nTry = 0; nTry < 2; ++nTry) {
        const httplib::Result result = Client().Post("/analytics/events", strBatch, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        // The second try also answers 3 although it stores nothing, so a client that resends after
        // a lost answer sees the same success.
        EXPECT_EQ(nlohmann::json::parse(result->body)["accepted"], 3);
    }
    EXPECT_EQ(_storage->CountCollected(Storage::E_Collection::EVENTS), 3);

    // A batch that overlaps the first stores only what is new.
    const std::string strNext = nlohmann::json{{"events", {Event("u1", 2), Event("u1", 3)}}}.dump();
    ASSERT_EQ(Client().Post("/analytics/events", strNext, "application/json")->status, 200);
    // u1/2 is known already and u1/3 is new, so the count goes from 3 to 4.
    EXPECT_EQ(_storage->CountCollected(Storage::E_Collection::EVENTS), 4);
}

// The third event has a seq but no user_id, which is still not a full pair. All three are
// therefore stored on both posts, giving 6.
TEST_P(Collector, EventsWithoutASenderPairAreNeverTakenForRepeats) {
    const std::string strBatch = R"({"events":[{"name":"boot"},{"name":"boot"},{"name":"boot","seq":1}]})";
    ASSERT_EQ(Client().Post("/analytics/events", strBatch, "application/json")->status, 200);
    ASSERT_EQ(Client().Post("/analytics/events", strBatch, "application/json")->status, 200);
    EXPECT_EQ(_storage->CountCollected(Storage::E_Collection::EVENTS), 6);
}

TEST_P(Collector, ABadBatchStoresNone) {
    nlohmann::json tooMany = {{"events", nlohmann::json::array()}};
    for (int i = 0; i < 501; ++i) {
        tooMany["events"].push_back(Event("u", i));
    }
    // Most item cases put a valid event before the faulty one, so a service that stored items
    // while checking them would leave a row behind and fail the zero count below.
    const std::vector<std::pair<const char*, std::string>> listCases = {
        {"not JSON", "{\"events\":["},
        {"no list", R"({"items":[]})"},
        {"an item without a name", nlohmann::json{{"events", {Event("u", 1), {{"seq", 2}}}}}.dump()},
        {"an empty name", nlohmann::json{{"events", {Event("u", 1), {{"name", ""}}}}}.dump()},
        {"a name of 65",
         nlohmann::json{{"events", {Event("u", 1), {{"name", std::string(65, 'n')}}}}}.dump()},
        {"params not an object",
         nlohmann::json{{"events", {Event("u", 1), {{"name", "n"}, {"params", 3}}}}}.dump()},
        {"seq as text", nlohmann::json{{"events", {Event("u", 1), {{"name", "n"}, {"seq", "2"}}}}}.dump()},
        {"501 events", tooMany.dump()},
    };
    for (const auto& [pLabel, strBody] : listCases) {
        SCOPED_TRACE(pLabel);
        const httplib::Result result = Client().Post("/analytics/events", strBody, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_TRUE(nlohmann::json::parse(result->body).contains("error"));
    }
    // The single event is well formed, but its text alone is 1,048,576 bytes, so size decides and
    // the status is 413 instead of 400.
    const std::string strHuge =
        nlohmann::json{{"events", {{{"name", "n"}, {"params", {{"x", std::string(1 << 20, 'x')}}}}}}}.dump();
    EXPECT_EQ(Client().Post("/analytics/events", strHuge, "application/json")->status, 413);
    EXPECT_EQ(_storage->CountCollected(Storage::E_Collection::EVENTS), 0);

    // 500 is allowed.
    tooMany["events"].erase(tooMany["events"].begin());
    EXPECT_EQ(Client().Post("/analytics/events", tooMany.dump(), "application/json")->status, 200);
    // Dropping seq 0 leaves 1 to 500. The pair u/1 was also in the refused batches, so a full 500
    // shows that a refusal does not mark its events as seen.
    EXPECT_EQ(_storage->CountCollected(Storage::E_Collection::EVENTS), 500);
}

TEST_P(Collector, CrashReportsFollowTheSameRules) {
    const std::string strGood =
        R"({"reports":[{"message":"boom","stack":"a\nb","time":1,"seq":7,"user_id":"u"}]})";
    const httplib::Result first = Client().Post("/crash/reports", strGood, "application/json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(nlohmann::json::parse(first->body)["accepted"], 1);
    ASSERT_EQ(Client().Post("/crash/reports", strGood, "application/json")->status, 200);
    // The first report is valid and new; it must be lost along with the one whose message is
    // empty.
    const std::string strBad = R"({"reports":[{"message":"ok","seq":8,"user_id":"u"},{"message":""}]})";
    EXPECT_EQ(Client().Post("/crash/reports", strBad, "application/json")->status, 400);
    EXPECT_EQ(_storage->CountCollected(Storage::E_Collection::CRASHES), 1);
    // Crashes and events are counted apart, so the report must not show up among the events.
    EXPECT_EQ(_storage->CountCollected(Storage::E_Collection::EVENTS), 0);
}
