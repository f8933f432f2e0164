/*
 * Drives the cloud popup from tap to stored record: the booted game talks HTTP to a local
 * glintra-server, and a scripted browser answers the sign-in. Sign-in has to come first, because
 * the user id and access token it leaves in SocialLogin select and authorise the record that
 * saves, loads and raw PUTs work on. A test then sets local progress, lets Run press a button and
 * answer the question, and compares the message id and the values in UserInfo. The helpers share
 * the game's singletons, so boot, popup, sign-in and progress must follow in that order. The
 * parameterised tests repeat on both storage engines; the plain fixture uses SQLite.
 */
#include "RealContainerScene.h"

#include "boot/GameModules.h"
#include "data/LocalDataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/Table_stringtableRow.h"
#include "data/UserInfo.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/PixelManager.h"
#include "game/TutorialsSeen.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyButton.h"
#include "lobby/SettingLobby.h"
#include "lobby/SkinLobby.h"
#include "lobby/SkinLobbyThumb.h"
#include "platform/RealtimeDatabase.h"
#include "platform/SocialLogin.h"
#include "popups/CoverManager.h"
#include "popups/PopupCloudData.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "support/GameServer.h"
#include "support/RoutineRunner.h"
#include "support/SilentListener.h"
#include "support/TestBrowser.h"
#include "ui/LocalizationText.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <thread>

namespace {

using Answer = test_support::TestBrowser::E_Answer;
using Cover = CoverManager::E_Type;
using Row = Table_stringtableRow;

// An e-mail no earlier run used, so a shared PostgreSQL cluster never hands an old record back.
std::string FreshEmail(const std::string& strName_) {
    // One random number goes between the name and a domain under the reserved .invalid ending, so
    // the result is new to the database and can be nobody's real mailbox.
    std::random_device random;
    return strName_ + "." + std::to_string(random()) + "@players.invalid";
}

/// The real boot against a real glintra-server on a free port (SQLite); the browser is played by the test.
class CloudService : public boot_test::RealContainerScene {
protected:
    // A skip or a fatal assertion in here keeps the test body from running, but TearDown still
    // runs. It must therefore cope with a server that was not created, and it does not touch that
    // pointer.
    void SetUp() override {
        RealContainerScene::SetUp();
        GameModules::AddAll(); // the screens, as the program has them
        // A player who has seen the tutorials: their highlight would take the taps.
        PlayerPrefsManager::SetUID(eng::Platform::deviceUniqueIdentifier());
        // The marks are set under the device id bound just above, which is also the uid a finished
        // boot ends up with.
        game_test::MarkTutorialsSeen();
        if (UsesPostgres() && test_support::GameServer::PostgresConnection().empty()) {
            GTEST_SKIP() << "no PostgreSQL cluster named (GLINTRA_TEST_POSTGRES)";
        }
        // The server keeps its files below the test's temporary folder, and the flag picks its
        // storage engine.
        server = std::make_unique<test_support::GameServer>(test.TempDir() / "server", UsesPostgres());
        ASSERT_FALSE(server->Address().empty()) << "glintra-server did not start";
        ASSERT_TRUE(GameSettings::Instance()->Load(GLINTRA_PACKAGE_DIR, {}));
        GameSettings::Instance()->Set("service.address", server->Address());
        // Short limits keep the failure tests quick, and they must stay below what StepUntil
        // waits: 1500 frames with 5 ms of sleep give at least 7.5 s, so a 3 s timeout ends within
        // a single wait.
        GameSettings::Instance()->Set("service.requestTimeLimitSeconds", 3);
        GameSettings::Instance()->Set("service.loginTimeLimitSeconds", 3);
        platform::SocialLogin::Instance().UseBrowser(browser.Opener());
    }
    // SocialLogin is a singleton that outlives the fixture, while the browser behind the opener is
    // a fixture member. The opener is taken back here, before that member is destroyed.
    void TearDown() override {
        platform::SocialLogin::Instance().UseBrowser(nullptr);
        RealContainerScene::TearDown();
    }
    // SetUp calls this on the finished object, so an override in a derived fixture decides the
    // storage before the server is created.
    [[nodiscard]] virtual bool UsesPostgres() const { return false; }

    // Frames, with real time for the service to answer, until the condition holds.
    template <typename Fn> bool StepUntil(Fn&& condition_) {
        // The condition is asked before the first frame, so one that already holds costs no time.
        // It is asked once more after the loop, which lets a change in the last frame count; it
        // should therefore have no side effects.
        for (int frame = 0; frame < 1500 && !condition_(); ++frame) {
            test.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition_();
    }
    // The start screen is gone once the boot has succeeded, which is what the first wait looks
    // for. A failed assertion leaves this helper only and the caller carries on, so the tests
    // check the popup they get next.
    void BootToTheWorldMap() {
        eng::SceneManager::LoadScene(ContainerScene::NAME);
        ASSERT_TRUE(StepUntil([] { return Container::HasInstance() && !Container::Instance()->initScreen; }));
        // The store's start holds the cover for a moment.
        ASSERT_TRUE(StepUntil([] { return !CoverManager::Instance()->IsShowInHierarchy(); }));
    }
    // The settings tab, then its cloud button.
    PopupCloudData* OpenCloudPopup() {
        // EXPECT is used because gtest's fatal assertions need a function that returns void. The
        // result may be null, and callers check it before use. The two frames after the tap give
        // the settings tab time to come up before its own button is tapped.
        EXPECT_TRUE(driver.Tap(Lobby::Instance()->lobbyButtonSetting->button.Get()));
        test.StepFrames(2);
        auto* settings = Lobby::Instance()->ScreenOf(E_Place::SETTING)->GetComponent<SettingLobby>();
        EXPECT_TRUE(driver.Tap(settings->buttonCloudData.Get()));
        Settle();
        auto* popup = PopupManager::Instance()->Get<PopupCloudData>(E_Resource::PopupCloudData);
        EXPECT_TRUE(popup && popup->gameObject()->activeInHierarchy());
        return popup;
    }
    // The cover can be held for several reasons; asking for one lets a wait follow the sign-in or
    // the database without being misled by a popup's animation.
    static bool CoverHeld(Cover eReason_) { return CoverManager::Instance()->IsHeldBy(eReason_); }
    // A popup that opens holds the cover while it animates.
    void Settle() {
        // Without these frames the wait could end at once, before a popup that was just asked for
        // has raised its cover.
        test.StepFrames(2);
        ASSERT_TRUE(StepUntil([] { return !CoverHeld(Cover::POPUP_ANIMATION); }));
    }
    // The manager may hand back a popup that exists but is closed, so an inactive one counts as no
    // message.
    static PopupCommon* Message() {
        auto* message = PopupManager::Instance()->Get<PopupCommon>(E_Resource::PopupCommon);
        return message && message->gameObject()->activeInHierarchy() ? message : nullptr;
    }
    // Zero stands for no message, which is what a cancelled question has to end with.
    static int MessageId() { return Message() ? Message()->descText->stringTableID : 0; }
    // Needs an open message. Tests call it between two runs, because Run would otherwise find the
    // old message where it looks for the question.
    void CloseMessage() {
        ASSERT_NE(Message(), nullptr);
        ASSERT_TRUE(driver.Tap(Message()->buttonOne()));
        Settle();
    }
    // The browser's answer is set before the tap, since the tap starts the flow that asks for it.
    // The login cover drops after a failure as well as after a success, so the end of the wait
    // proves nothing by itself; goSignIn being active does.
    void SignIn(PopupCloudData& popup_, const std::string& strName_, const std::string& strEmail_) {
        browser.Answer(Answer::SIGN_IN, strName_, strEmail_);
        ASSERT_TRUE(driver.Tap(popup_.buttonFacebook.Get()));
        EXPECT_TRUE(CoverHeld(Cover::FACEBOOK_LOGIN));
        ASSERT_TRUE(StepUntil([] { return !CoverHeld(Cover::FACEBOOK_LOGIN); }));
        Settle();
        ASSERT_TRUE(popup_.goSignIn->activeSelf()) << "message " << MessageId();
    }
    // Save or load, answering the question with OK (or cancel); the message that ends it, if any.
    int Run(PopupCloudData& popup_, eng::Button* button_, bool bConfirm_ = true) {
        EXPECT_TRUE(driver.Tap(button_));
        Settle();
        // The question and the message that ends the work are both a PopupCommon. This pointer is
        // used for the answer only, and the result is read afresh at the end.
        PopupCommon* question = Message();
        EXPECT_NE(question, nullptr);
        if (!question) {
            return 0;
        }
        EXPECT_TRUE(driver.Tap(bConfirm_ ? question->buttonApply() : question->buttonCancel()));
        // The frames let the tapped answer start the work; otherwise isWorking could still be
        // false and the wait would end too early. After a cancel no work starts and the wait
        // passes straight through.
        test.StepFrames(2);
        EXPECT_TRUE(StepUntil([&popup_] { return !popup_.isWorking(); }));
        EXPECT_FALSE(CoverHeld(Cover::FIREBASE_DATABASE));
        Settle();
        return MessageId();
    }
    // Replaces the signed-in player's record with a raw JSON text, as another device would.
    void StoreRecord(const std::string& strJson_) {
        // Needs a signed-in player, whose own id and token address the node. The PUT goes round
        // the popup, so its listener and its sync text stay as they were.
        const platform::SocialLogin& login = platform::SocialLogin::Instance();
        httplib::Client client(server->Address());
        const httplib::Result put =
            client.Put(platform::RealtimeDatabase::NodePath(login.UserId()).c_str(),
                       {{"Authorization", "Bearer " + login.AccessToken()}}, strJson_, "application/json");
        // The result is empty when no HTTP answer came at all, so it is tested before its status
        // is read.
        ASSERT_TRUE(put);
        ASSERT_EQ(put->status, 200) << put->body;
    }
    // Takes the number of the level being played, one above the levels cleared: a player with 14
    // cleared is drawing level 15.
    [[nodiscard]] static std::string ProgressFile(int nLevel_) {
        return LocalDataManager::Instance()->GetPath(PixelManager::GetSaveName(nLevel_));
    }
    // The temporary stream closes at the end of the statement, so the file is on disk on return.
    // The tests look at its existence, not its content.
    static void WriteProgressFile(int nLevel_) { std::ofstream(ProgressFile(nLevel_)) << "in progress"; }
    // Leaves the skins alone; a test that needs others buys or changes them separately.
    static void SetProgress(int nCleared_, int nSection_, int nBonus_, int nCoin_) {
        UserInfo* user = UserInfo::Instance();
        user->SetClearLevel(nCleared_);
        user->SetCurrentSection(nSection_);
        user->SetClearedBonusStage(nBonus_);
        user->SetCoin(nCoin_);
    }

    // Signed in from the world map, the popup open.
    PopupCloudData* SignedIn() {
        BootToTheWorldMap();
        PopupCloudData* popup = OpenCloudPopup();
        if (popup) {
            SignIn(*popup, "Ada", FreshEmail("ada"));
        }
        return popup;
    }
    // A snapshot to compare as a whole: the defaulted equality covers the skin list too, while the
    // printed form gives just its length, so two different lists of equal size print alike.
    struct Progress {
        int nCleared, nSection, nBonus, nCoin;
        std::vector<int> listSkin;
        int nCurrentSkin;
        bool operator==(const Progress&) const = default;
        friend std::ostream& operator<<(std::ostream& out_, const Progress& p_) {
            return out_ << "cleared " << p_.nCleared << ", section " << p_.nSection << ", bonus " << p_.nBonus
                        << ", coins " << p_.nCoin << ", " << p_.listSkin.size() << " skins, skin "
                        << p_.nCurrentSkin;
        }
    };
    // The values are copied, so a snapshot taken before a load stays put while UserInfo changes.
    // The order in the braces has to match the fields of Progress.
    static Progress ProgressNow() {
        UserInfo* user = UserInfo::Instance();
        return {user->clearedLevel(), user->currentSection(),      user->clearedBonusStage(),
                user->coin(),         user->buttonSkin().skinList, user->buttonSkin().currentSkin};
    }

    test_support::TestBrowser browser;
    // Created in SetUp once the storage is known; null when the test was skipped before that.
    std::unique_ptr<test_support::GameServer> server;
};

/// The same with each storage engine of the service: PostgreSQL when a cluster is named.
class CloudSave : public CloudService, public ::testing::WithParamInterface<bool> {
protected:
    [[nodiscard]] bool UsesPostgres() const override { return GetParam(); }
};

// A full round trip: 12 levels, 4321 coins and skin 3 are saved, the device moves on to 14 levels,
// 50 coins and skin 0, and the load must bring the saved values back.
TEST_P(CloudSave, SignsInSavesAndLoadsTheSavedProgressBack) {
    BootToTheWorldMap();
    PopupCloudData* popup = OpenCloudPopup();
    ASSERT_NE(popup, nullptr);
    // goSingOut is the part shown while nobody is signed in, and goSignIn the part shown
    // afterwards.
    EXPECT_TRUE(popup->goSingOut->activeSelf()) << "no account yet";
    const std::string email = FreshEmail("ada");
    SignIn(*popup, "Ada", email);
    EXPECT_EQ(browser.callbackStatus(), 200);
    const std::string userId = PlayerPrefsManager::GetString(PlayerPrefsManager::FB_ID);
    EXPECT_EQ(userId, platform::SocialLogin::Instance().UserId());
    EXPECT_EQ(PlayerPrefsManager::GetString(PlayerPrefsManager::FB_EMAIL), email);
    EXPECT_EQ(popup->textEmail->text(), email);
    EXPECT_EQ(popup->textLastSynced->stringTableID, Row::CLOUD_NOT_SYNCED);
    // The token is kept for the next run, readable by the player only.
    struct stat token {};
    ASSERT_EQ(stat((eng::Platform::persistentDataPath() / "SocialLogin/token.json").c_str(), &token), 0);
    // The mask drops the file type and keeps the permission bits; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(token.st_mode & 0777, 0600);

    SetProgress(12, 1, 1, 4321);
    UserInfo::Instance()->PurchaseSkin(3);
    EXPECT_EQ(Run(*popup, popup->buttonSave.Get()), Row::CLOUD_SAVE_DONE);
    // The listener appears with the first database work; the cancel test relies on its absence.
    EXPECT_TRUE(popup->hasListener());
    EXPECT_EQ(popup->textLastSynced->stringTableID, Row::CLOUD_LAST_SYNCED);
    CloseMessage();

    // The device plays on; then the cloud's progress comes back over it.
    SetProgress(14, 1, 1, 50);
    UserInfo::Instance()->ChangeSkin(0);
    WriteProgressFile(15);
    EXPECT_EQ(Run(*popup, popup->buttonLoad.Get()), Row::CLOUD_LOAD_DONE);
    const UserInfo* user = UserInfo::Instance();
    EXPECT_EQ(user->clearedLevel(), 12);
    EXPECT_EQ(UserInfo::Instance()->currentSection(), 1);
    EXPECT_EQ(UserInfo::Instance()->coin(), 4321);
    EXPECT_EQ(user->buttonSkin().skinList, (std::vector<int>{0, 3}));
    EXPECT_EQ(user->buttonSkin().currentSkin, 3);
    EXPECT_FALSE(std::filesystem::exists(ProgressFile(15))) << "the level left behind starts afresh";
    auto* skins = Lobby::Instance()->ScreenOf(E_Place::SKIN)->GetComponent<SkinLobby>();
    EXPECT_FALSE(skins->thumb(3)->buttonPurchase->gameObject()->activeSelf())
        << "the skin screen shows skin 3 owned";
    // The loaded skin record is on disk already, not only in memory.
    MyButtonSkin stored;
    // Reading into a fresh object makes the file the source of these values, whatever UserInfo
    // holds in memory.
    ASSERT_EQ(LocalDataManager::Instance()->Open(stored, UserInfo::SKIN_FILE), RecordFile::E_Open::OPENED);
    EXPECT_EQ(stored.currentSkin, 3);
    EXPECT_EQ(stored.skinList, (std::vector<int>{0, 3}));
}

TEST_P(CloudSave, AnotherPlayersTokenCannotReadTheRecord) {
    BootToTheWorldMap();
    PopupCloudData* popup = OpenCloudPopup();
    ASSERT_NE(popup, nullptr);
    SignIn(*popup, "Ada", FreshEmail("ada"));
    SetProgress(4, 0, 0, 900);
    ASSERT_EQ(Run(*popup, popup->buttonSave.Get()), Row::CLOUD_SAVE_DONE);
    // Copied now, because the next sign-in replaces the id that SocialLogin reports.
    const std::string adaId = platform::SocialLogin::Instance().UserId();

    // Grace signs in on this machine through the same flow; her token asks for Ada's node.
    CloseMessage();
    PlayerPrefsManager::SetString(PlayerPrefsManager::FB_ID, "");
    popup->Initialize();
    SignIn(*popup, "Grace", FreshEmail("grace"));
    const std::string graceId = platform::SocialLogin::Instance().UserId();
    ASSERT_NE(graceId, adaId);
    // The routine fills the snapshot over later frames. Shared ownership keeps it alive even if
    // the wait below fails and the test returns first.
    auto snapshot = std::make_shared<platform::RealtimeDatabase::Snapshot>();
    eng::SceneObject* runner = eng::SceneObject::Create("Runner");
    (void)runner->AddComponent<test_support::RoutineRunner>()->StartRoutine(
        platform::RealtimeDatabase::Instance().CoGetValue(
            adaId, platform::SocialLogin::Instance().AccessToken(), snapshot));
    // Either field ends the wait, so a wrongly granted read is caught by the checks below and not
    // by a timeout.
    ASSERT_TRUE(StepUntil([&] { return !snapshot->strError.empty() || !snapshot->strRawJson.empty(); }));
    EXPECT_NE(snapshot->strError.find("403"), std::string::npos) << snapshot->strError;
    EXPECT_TRUE(snapshot->strRawJson.empty());
}

// The record's lv is the level being played, so lv 3 equals the local 2 cleared. With the level
// unchanged, cbs 7 is ignored and the bonus stays 1, while coins go from 100 to 555 and the
// section from 0 to 1.
TEST_F(CloudService, ALoadAtTheSameLevelChangesCoinsSectionAndSkinsOnly) {
    PopupCloudData* popup = SignedIn();
    ASSERT_NE(popup, nullptr);
    SetProgress(2, 0, 1, 100);
    WriteProgressFile(3);
    StoreRecord(R"({"lv":3,"sec":1,"cbs":7,"coin":555,"skin":{"skinList":[0,2],"currentSkin":2}})");
    EXPECT_EQ(Run(*popup, popup->buttonLoad.Get()), Row::CLOUD_LOAD_DONE);
    const Progress now = ProgressNow();
    EXPECT_EQ(now.nCleared, 2);
    EXPECT_EQ(now.nBonus, 1) << "the record's bonus stage goes with its level only";
    EXPECT_EQ(now.nCoin, 555);
    EXPECT_EQ(now.nSection, 1);
    EXPECT_EQ(now.listSkin, (std::vector<int>{0, 2}));
    EXPECT_EQ(now.nCurrentSkin, 2);
    EXPECT_TRUE(std::filesystem::exists(ProgressFile(3))) << "the picture in progress keeps its progress";
}

// With 6 cleared the player is on level 7; lv 3 takes them back to 2 cleared, and now cbs 2 is
// applied as well. File 7 goes, while file 5 stays.
TEST_F(CloudService, ALoadOfAnEarlierLevelMovesThePlayerBackAndDropsTheLevelLeft) {
    PopupCloudData* popup = SignedIn();
    ASSERT_NE(popup, nullptr);
    SetProgress(6, 0, 0, 100);
    WriteProgressFile(7);
    WriteProgressFile(5);
    StoreRecord(R"({"lv":3,"sec":0,"cbs":2,"coin":10,"skin":{"skinList":[0],"currentSkin":0}})");
    EXPECT_EQ(Run(*popup, popup->buttonLoad.Get()), Row::CLOUD_LOAD_DONE);
    EXPECT_EQ(UserInfo::Instance()->clearedLevel(), 2);
    EXPECT_EQ(UserInfo::Instance()->clearedBonusStage(), 2);
    EXPECT_FALSE(std::filesystem::exists(ProgressFile(7)));
    EXPECT_TRUE(std::filesystem::exists(ProgressFile(5))) << "only the level the player was on is dropped";
}

TEST_F(CloudService, ABadRecordOrNoneShowsTheFailureAndChangesNothing) {
    PopupCloudData* popup = SignedIn();
    ASSERT_NE(popup, nullptr);
    SetProgress(4, 0, 1, 300);
    // Each stored record breaks one rule: a level of at least 1 (lv 0 would mean -1 cleared),
    // coins not negative, section not negative, skin 0 among the owned, the current skin owned,
    // and no unknown skin such as 99.
    const Progress before = ProgressNow();
    // The service takes each of these shapes; the game refuses them before anything is applied.
    for (const char* record : {
             "", // nothing stored yet
             R"({"lv":0,"sec":0,"cbs":0,"coin":5,"skin":{"skinList":[0],"currentSkin":0}})",
             R"({"lv":3,"sec":0,"cbs":0,"coin":-5,"skin":{"skinList":[0],"currentSkin":0}})",
             R"({"lv":3,"sec":-1,"cbs":0,"coin":5,"skin":{"skinList":[0],"currentSkin":0}})",
             R"({"lv":3,"sec":0,"cbs":0,"coin":5,"skin":{"skinList":[2],"currentSkin":2}})",
             R"({"lv":3,"sec":0,"cbs":0,"coin":5,"skin":{"skinList":[0],"currentSkin":4}})",
             R"({"lv":3,"sec":0,"cbs":0,"coin":5,"skin":{"skinList":[0,99],"currentSkin":0}})",
         }) {
        SCOPED_TRACE(record);
        // The first round stores nothing and must stay first, since the later rounds leave a
        // record behind.
        if (*record != '\0') {
            StoreRecord(record);
        }
        EXPECT_EQ(Run(*popup, popup->buttonLoad.Get()), Row::CLOUD_FAILED);
        // Compared in every round, so a partly applied record is pinned to the text in the trace.
        EXPECT_EQ(ProgressNow(), before);
        CloseMessage();
    }
    EXPECT_EQ(popup->textLastSynced->stringTableID, Row::CLOUD_NOT_SYNCED);
}

TEST_F(CloudService, CancellingTheQuestionChangesNothingAndRaisesNoCover) {
    PopupCloudData* popup = SignedIn();
    ASSERT_NE(popup, nullptr);
    // Level 9 is a marker: a save that went through would replace it, and a load that went through
    // would leave 8 levels cleared.
    StoreRecord(R"({"lv":9,"sec":0,"cbs":0,"coin":5,"skin":{"skinList":[0],"currentSkin":0}})");
    const Progress before = ProgressNow();
    for (eng::Button* button : {popup->buttonSave.Get(), popup->buttonLoad.Get()}) {
        EXPECT_EQ(Run(*popup, button, /*bConfirm_=*/false), 0) << "no message after cancel";
        EXPECT_FALSE(CoverManager::Instance()->IsShowInHierarchy());
        EXPECT_FALSE(popup->hasListener()) << "nothing reached the database";
    }
    EXPECT_EQ(ProgressNow(), before);
    httplib::Client client(server->Address());
    const httplib::Result stored =
        client.Get(platform::RealtimeDatabase::NodePath(platform::SocialLogin::Instance().UserId()).c_str(),
                   {{"Authorization", "Bearer " + platform::SocialLogin::Instance().AccessToken()}});
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->body.find("\"lv\":9"), std::string::npos) << "the cancelled save wrote nothing";
}

TEST_F(CloudService, AServiceThatIsDownOrSilentEndsWithTheFailureMessage) {
    PopupCloudData* popup = SignedIn();
    ASSERT_NE(popup, nullptr);
    const Progress before = ProgressNow();
    // Stopped after the sign-in, so the popup is usable and only the database work fails.
    server->Stop();
    for (eng::Button* button : {popup->buttonSave.Get(), popup->buttonLoad.Get()}) {
        EXPECT_EQ(Run(*popup, button), Row::CLOUD_FAILED) << "down";
        CloseMessage();
    }
    test_support::SilentListener silent;
    ASSERT_FALSE(silent.Address().empty());
    // The database now asks a listener that does not reply. Its limit of 1 s ends each attempt
    // well inside StepUntil's wait.
    platform::RealtimeDatabase::Instance().Configure({silent.Address(), std::chrono::seconds(1)});
    for (eng::Button* button : {popup->buttonSave.Get(), popup->buttonLoad.Get()}) {
        EXPECT_EQ(Run(*popup, button), Row::CLOUD_FAILED) << "silent";
        CloseMessage();
    }
    EXPECT_EQ(ProgressNow(), before);
}

TEST_F(CloudService, ASignInThatFailsShowsTheSignInErrorAndStaysSignedOut) {
    BootToTheWorldMap();
    PopupCloudData* popup = OpenCloudPopup();
    ASSERT_NE(popup, nullptr);
    // SignIn cannot serve here because it asserts success. The message is closed at the end so
    // that the next round can reach the button again.
    const auto expectFailed = [&](const char* why_) {
        SCOPED_TRACE(why_);
        ASSERT_TRUE(driver.Tap(popup->buttonFacebook.Get()));
        ASSERT_TRUE(StepUntil([] { return !CoverHeld(Cover::FACEBOOK_LOGIN); }));
        Settle();
        EXPECT_EQ(MessageId(), Row::LOGIN_FAILED);
        EXPECT_TRUE(popup->goSingOut->activeSelf());
        EXPECT_TRUE(PlayerPrefsManager::GetString(PlayerPrefsManager::FB_ID).empty());
        CloseMessage();
    };
    browser.Answer(Answer::CANCEL);
    expectFailed("cancelled on the page");
    browser.Answer(Answer::WALK_AWAY);
    expectFailed("no answer within the time limit");
    server->Stop();
    // Counted after the two earlier rounds, so only a page opened during the last one would change
    // it.
    const int opened = browser.pagesOpened();
    expectFailed("the service is down");
    EXPECT_EQ(browser.pagesOpened(), opened) << "no page is opened for a service that is down";
}

// The flag is what UsesPostgres returns, and the function below turns it into a readable ending
// for the test's name.
INSTANTIATE_TEST_SUITE_P(Storage, CloudSave, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info_) {
                             return info_.param ? "PostgreSQL" : "SQLite";
                         });

} // namespace
