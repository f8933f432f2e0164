/*
 * Exercises the settings screen through its tab: sound, version and user id, language, outside
 * pages, review and full screen. Each test opens the screen with a tap, presses its buttons, and
 * compares three things that have to agree: the visible state, the live setting and the stored
 * preference. The shell is replaced by one that notes addresses instead of opening them, so the
 * outside pages can be checked without leaving the test.
 */
#include "LobbyFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Shell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/GameSettings.h"
#include "lobby/FullScreenSwitch.h"
#include "lobby/LobbyButton.h"
#include "lobby/SettingLobby.h"
#include "platform/ShellProvider.h"
#include "popups/PopupLanguage.h"
#include "popups/PopupManager.h"
#include "ui/LocalizationText.h"
#include "ui/art/Icons.h"

#include <memory>

namespace {

using lobby_test::LobbyFixture;

/// The settings screen of the lobby, reached through its tab, with a shell that records what it opens.
class SettingScreen : public LobbyFixture {
protected:
    // The page addresses are set to known values first, so the tests can compare them with what
    // the shell is asked to open.
    void SetUp() override {
        LobbyFixture::SetUp();
        GameSettings::Instance()->Set(SettingLobby::MORE_GAMES_SETTING, "https://games.example/more");
        GameSettings::Instance()->Set(SettingLobby::SOCIAL_PAGE_SETTING, "https://social.example/glintra");
        platform::ShellProvider::Use(
            std::make_unique<eng::Shell>([this](const std::vector<std::string>& args_) {
                // Only the last argument of the command is kept, since that is where the address
                // stands; the arguments before it are not checked.
                launched.push_back(args_.back());
                // Reports success, so the screen carries on as if the page had opened.
                return true;
            }));
    }
    // The recording shell's callback points at this fixture, so it is taken out before the rest is
    // torn down.
    void TearDown() override {
        platform::ShellProvider::Use(nullptr);
        LobbyFixture::TearDown();
    }
    // Uses EXPECT because Google Test's fatal assertions need a function that returns void. It can
    // be called again after leaving the tab to get the screen as freshly opened.
    SettingLobby* OpenSettings() {
        EXPECT_TRUE(driver.Tap(Lobby::Instance()->lobbyButtonSetting->button.Get()));
        EXPECT_EQ(ContainerRouting::Instance()->ePlace, E_Place::SETTING);
        return Lobby::Instance()->ScreenOf(E_Place::SETTING)->GetComponent<SettingLobby>();
    }
    /// The text of a label under the screen, by its path.
    static std::string LabelAt(SettingLobby* screen_, const std::string& strPath_) {
        eng::Transform* found = screen_->transform()->Find(strPath_);
        EXPECT_NE(found, nullptr) << strPath_;
        // A missing path has already been recorded as a failure; the empty text lets the test go
        // on instead of reading through a null pointer.
        return found ? found->gameObject()->GetComponent<LocalizationText>()->text() : std::string();
    }

    // Addresses in the order the shell was asked to open them.
    std::vector<std::string> launched;
};

// Two taps must restore the effects without touching the music, which has its own mute flag.
TEST_F(SettingScreen, TheSoundSwitchMutesEffectsOnlyAndTwoTapsComeBack) {
    SettingLobby* screen = OpenSettings();
    SoundManager* sound = SoundManager::Instance();
    sound->bgm()->SetMute(true); // the music's own flag must survive the switch
    EXPECT_TRUE(screen->goSoundOn->activeSelf());
    EXPECT_FALSE(screen->goSoundOff->activeSelf());

    ASSERT_TRUE(driver.Tap(screen->buttonSound.Get()));
    EXPECT_TRUE(sound->sfx()->mute());
    // The default passed here is the opposite of the expected value, so a preference that was
    // never written fails the check. The second tap below does the same with 0 and 1 exchanged.
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::SOUND, 1), 0);
    EXPECT_FALSE(screen->goSoundOn->activeSelf());
    EXPECT_TRUE(screen->goSoundOff->activeSelf());
    // The icon is checked apart from the on and off objects, because both have to change with the
    // same tap.
    EXPECT_EQ(screen->imageSoundIcon->sprite(), art::Icons::Get(art::E_Icon::SoundOff));
    EXPECT_TRUE(sound->bgm()->mute());

    ASSERT_TRUE(driver.Tap(screen->buttonSound.Get()));
    EXPECT_FALSE(sound->sfx()->mute());
    EXPECT_EQ(PlayerPrefsManager::GetInt(PlayerPrefsManager::SOUND, 0), 1);
    EXPECT_TRUE(screen->goSoundOn->activeSelf());
    EXPECT_EQ(screen->imageSoundIcon->sprite(), art::Icons::Get(art::E_Icon::SoundOn));
    EXPECT_TRUE(sound->bgm()->mute()) << "the music keeps its mute";
}

// The user id line depends on a stored social id and is hidden without one.
TEST_F(SettingScreen, VersionAndUserIdFollowTheStoredSignIn) {
    SettingLobby* screen = OpenSettings();
    EXPECT_EQ(screen->textVersion->text(), "Version : 1.6.0");
    EXPECT_FALSE(screen->textUID->gameObject()->activeSelf()) << "no social id, no user id";

    // The id is stored while the screen is already open, so the test leaves through another tab
    // and comes back to have the screen read it again.
    PlayerPrefsManager::SetString(PlayerPrefsManager::FB_ID, "10203");
    ASSERT_TRUE(driver.Tap(Lobby::Instance()->lobbyButtonPixel->button.Get()));
    screen = OpenSettings();
    EXPECT_TRUE(screen->textUID->gameObject()->activeSelf());
    EXPECT_EQ(screen->textUID->text(), "uid : 10203");
}

// The open screen must change its words at the choice itself, without being closed and opened
// again.
TEST_F(SettingScreen, ALanguageChosenFromTheScreenRelabelsIt) {
    SettingLobby* screen = OpenSettings();
    test.StepSeconds(0.3);
    // The label is read in English first, so the later comparison proves a change.
    EXPECT_EQ(LabelAt(screen, "Switches/Sound/Caption"), "Sound");
    ASSERT_TRUE(driver.Tap(screen->buttonLanguage.Get()));
    test.StepSeconds(0.5);
    auto* popup = PopupManager::Instance()->Get<PopupLanguage>(E_Resource::PopupLanguage);
    ASSERT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupLanguage));
    ASSERT_TRUE(driver.Tap(popup->arrButtonLanguage[5].Get())); // Thai
    // The words around the version change while the number stays, so this line is built from a
    // translated pattern and not from a plain label.
    EXPECT_EQ(screen->textVersion->text(), "เวอร์ชัน : 1.6.0");
    EXPECT_EQ(LabelAt(screen, "Switches/Sound/Caption"), "เสียงเอฟเฟกต์");
    // A label from another part of the screen, to show that the change reaches more than the sound
    // row.
    EXPECT_EQ(LabelAt(screen, "Keys/Title"), "การควบคุม");
}

TEST_F(SettingScreen, OutsidePagesOpenTheSettingsAddressesAndReviewOpensItsPopup) {
    SettingLobby* screen = OpenSettings();
    ASSERT_TRUE(driver.Tap(screen->buttonMoreGames.Get()));
    ASSERT_TRUE(driver.Tap(screen->buttonSocial.Get()));
    // An exact comparison: each button opens one page, in the order tapped.
    EXPECT_EQ(launched,
              (std::vector<std::string>{"https://games.example/more", "https://social.example/glintra"}));
    ASSERT_TRUE(driver.Tap(screen->buttonReview.Get()));
    // Review stays inside the game as a popup, unlike the two buttons before it.
    EXPECT_TRUE(PopupManager::Instance()->IsShow(E_Resource::PopupReview));
}

// The button and the key act on one shared state: the button turns full screen on, and the key
// then turns it off.
TEST_F(SettingScreen, TheFullScreenSwitchAndF11AreRemembered) {
    SettingLobby* screen = OpenSettings();
    EXPECT_FALSE(FullScreenSwitch::IsOn());
    EXPECT_TRUE(screen->goFullScreenOff->activeSelf());
    ASSERT_TRUE(driver.Tap(screen->buttonFullScreen.Get()));
    // Read with a default of 0, so the 1 must have been written by the tap.
    EXPECT_EQ(PlayerPrefsManager::Store().GetInt(FullScreenSwitch::PREFERENCE, 0), 1);
    EXPECT_TRUE(screen->goFullScreenOn->activeSelf());
    // Queued input is taken up when a frame runs, so the press and the release each get a frame of
    // their own. That makes one full key stroke and leaves the key up.
    driver.input().QueueKeyDown(eng::KeyCode::F11);
    test.StepFrames(1);
    driver.input().QueueKeyUp(eng::KeyCode::F11);
    test.StepFrames(1);
    EXPECT_FALSE(FullScreenSwitch::IsOn());
    EXPECT_TRUE(screen->goFullScreenOff->activeSelf()) << "the switch follows the key";
}

} // namespace
