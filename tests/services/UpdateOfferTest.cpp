/*
 * Tests the start-up check that compares the remote version code with this build and offers an
 * update. StartGame() plays one start: it clears the remote config and the recorded questions,
 * runs the initialisation and waits for either an offer or the stored mark that the check is
 * finished for this build. That mark, kept in the preferences, links one start to the next: a test
 * answers the offer, looks at the mark and starts again. The host's log shows whether anything was
 * fetched.
 */
#include "services/AdFixture.h"
#include "services/TestCollector.h"

#include "data/DataFixture.h"
#include "data/PlayerPrefsManager.h"
#include "frame/GameConfig.h"
#include "frame/NexoSDK.h"
#include "platform/ShellProvider.h"
#include "services/FirebaseManager.h"
#include "services/RemoteConfig.h"

#include <nlohmann/json.hpp>

namespace services_test {
namespace {

/// The start-up check against a stand-in remote-config host, with the player's preferences in the
/// test's data folder and a shell that records the addresses it would open.
class UpdateOfferTest : public AdFixture {
protected:
    static constexpr const char* PACKAGE_ID = "com.glintra.test";

    void SetUp() override {
        AdFixture::SetUp();
        NexoSDK::Instance();
        PlayerPrefsManager::SetUID("player");
        host = std::make_unique<TestCollector>(test.TempDir());
        ASSERT_NE(host->Port(), 0) << "python3 is needed for the test host";
        PointAt(host->Address());
        GameSettings::Instance()->Set("app.packageId", PACKAGE_ID);
        // Takes the place of the real shell, so no browser opens. The last argument of the command
        // is kept as the address, and true reports success to the caller.
        platform::ShellProvider::Use(
            std::make_unique<eng::Shell>([this](const std::vector<std::string>& args_) {
                listOpened.push_back(args_.back());
                return true;
            }));
    }
    void TearDown() override {
        // The installed shell captures this fixture, so it has to be taken out before the fixture
        // is destroyed.
        platform::ShellProvider::Use(nullptr);
        RemoteConfig::Instance()->Clear();
        PlayerPrefsManager::Reset();
        host.reset();
        AdFixture::TearDown();
    }

    static void PointAt(const std::string& strAddress_) {
        GameSettings::Instance()->Set("remoteConfig.url", strAddress_ + "/remote_config.json");
    }
    /// One start of the game: the check runs and the test waits until it has offered or finished.
    void StartGame() {
        RemoteConfig::Instance()->Clear();
        // Questions from an earlier start would otherwise end the wait below at once and count as
        // a new offer.
        record.listQuestionId.clear();
        FirebaseManager::Initialize({});
        // Exactly one of two things ends a check: a question, or the mark set to this build. If
        // the mark is already set before the start, the wait passes immediately and Settle() gives
        // a wrong offer time to appear.
        ASSERT_TRUE(StepUntil([this] {
            return !record.listQuestionId.empty() || MarketUp() == GameConfig::BUNDLE_VERSION_CODE;
        }));
        Settle();
    }
    [[nodiscard]] bool Offered() const {
        // Compares the whole list, so a second question or a different one also makes this false.
        return record.listQuestionId == std::vector<int>{FirebaseManager::UPDATE_OFFER_TEXT};
    }
    static int MarketUp() { return PlayerPrefsManager::GetInt(PlayerPrefsManager::MARKET_UPDATE, 0); }
    [[nodiscard]] int Fetches() const {
        // Counts fetches that were answered with 200; the host does not log a 404 or a 500.
        int nCount = 0;
        for (const TestCollector::Request& request : host->Requests()) {
            nCount += request.method == "GET" ? 1 : 0;
        }
        return nCount;
    }

    std::unique_ptr<TestCollector> host;
    std::vector<std::string> listOpened;
};

struct RemoteCase {
    const char* szName;
    // The nested braces in the cases below become a JSON object because each inner pair starts
    // with a string.
    nlohmann::json document; // null: the host has none (404)
    bool bOffered;
};
void PrintTo(const RemoteCase& case_, std::ostream* out_) {
    *out_ << case_.szName;
}

class RemoteVersionTest : public UpdateOfferTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteVersionTest, OnlyANewerBuildIsOfferedAndAnythingElseFinishesTheCheck) {
    if (!GetParam().document.is_null()) {
        host->SetRemoteConfig(GetParam().document);
    }
    StartGame();
    EXPECT_EQ(Offered(), GetParam().bOffered);
    // An offer alone must leave the mark at 0: the check is finished by the player's answer, not
    // by asking.
    EXPECT_EQ(MarketUp(), GetParam().bOffered ? 0 : GameConfig::BUNDLE_VERSION_CODE);
}

// The cases place this build at 8: 9 is newer, 8 and 3 are not. The text "12" has to be compared
// as a number, since as text it would sort before "8". A value that is no number, a missing key
// and a missing document all count as nothing newer.
INSTANTIATE_TEST_SUITE_P(Versions, RemoteVersionTest,
                         ::testing::Values(RemoteCase{"Newer", {{"version_code", 9}}, true},
                                           RemoteCase{"NewerAsText", {{"version_code", "12"}}, true},
                                           RemoteCase{"Same", {{"version_code", 8}}, false},
                                           RemoteCase{"Older", {{"version_code", 3}}, false},
                                           RemoteCase{"NotANumber", {{"version_code", "nine"}}, false},
                                           RemoteCase{"KeyMissing", {{"other", 99}}, false},
                                           RemoteCase{"NoDocument", nullptr, false}),
                         [](const auto& info_) { return std::string(info_.param.szName); });

TEST_F(UpdateOfferTest, ACheckFinishedForThisBuildFetchesNothing) {
    host->SetRemoteConfig({{"version_code", 9}});
    PlayerPrefsManager::SetInt(PlayerPrefsManager::MARKET_UPDATE, GameConfig::BUNDLE_VERSION_CODE);
    FirebaseManager::Initialize({});
    Settle();
    EXPECT_EQ(Fetches(), 0);
    EXPECT_TRUE(record.listQuestionId.empty());
    // An earlier build's mark does not count for this one.
    PlayerPrefsManager::SetInt(PlayerPrefsManager::MARKET_UPDATE, GameConfig::BUNDLE_VERSION_CODE - 1);
    StartGame();
    EXPECT_TRUE(Offered());
}

TEST_F(UpdateOfferTest, OkOpensTheStorePageAndAsksAgainNextStartWhileCancelOrCloseEndIt) {
    host->SetRemoteConfig({{"version_code", 9}});
    StartGame();
    ASSERT_TRUE(Offered());
    record.onQuestionOk();
    ASSERT_EQ(listOpened.size(), 1u);
    EXPECT_NE(listOpened[0].find(std::string("id=") + PACKAGE_ID), std::string::npos) << listOpened[0];
    // OK leaves the mark unset, so a player who opens the store page but does not update is asked
    // again.
    EXPECT_EQ(MarketUp(), 0);

    StartGame();
    ASSERT_TRUE(Offered());
    record.onQuestionCancel();
    EXPECT_EQ(MarketUp(), GameConfig::BUNDLE_VERSION_CODE);

    // Cancel has just finished the check for this build; the mark is taken back by hand so that
    // closing can be tried on a fresh offer.
    PlayerPrefsManager::SetInt(PlayerPrefsManager::MARKET_UPDATE, 0);
    StartGame();
    ASSERT_TRUE(Offered());
    record.onQuestionClose();
    EXPECT_EQ(MarketUp(), GameConfig::BUNDLE_VERSION_CODE);
    StartGame();
    EXPECT_TRUE(record.listQuestionId.empty());
}

TEST_F(UpdateOfferTest, AnOfflineStartUsesTheDocumentCachedByTheLastFetch) {
    host->SetRemoteConfig({{"version_code", 10}});
    StartGame();
    ASSERT_TRUE(Offered());
    record.onQuestionOk();
    EXPECT_TRUE(std::filesystem::exists(eng::Platform::persistentDataPath() / RemoteConfig::CACHE_FILE));

    PointAt("http://127.0.0.1:1"); // offline: nothing listens there
    StartGame();
    EXPECT_TRUE(Offered());
    // The address in use no longer answers, so the 10 has to come from the document stored during
    // the first start.
    EXPECT_EQ(RemoteConfig::Instance()->GetLong(FirebaseManager::VERSION_CODE), 10);
}

TEST_F(UpdateOfferTest, TheCompletionIsPostedToTheMainThreadOnce) {
    // With the check already finished for this build no fetch is needed, so the test looks at the
    // completion alone.
    PlayerPrefsManager::SetInt(PlayerPrefsManager::MARKET_UPDATE, GameConfig::BUNDLE_VERSION_CODE);
    int nDone = 0;
    FirebaseManager::Initialize(Counter(nDone));
    EXPECT_EQ(nDone, 0); // posted, not run inside the call
    ASSERT_TRUE(StepUntil([&nDone] { return nDone > 0; }));
    Settle();
    EXPECT_EQ(nDone, 1);
}

} // namespace
} // namespace services_test
