/*
 * Plays the game as a person would, by tapping its buttons and stepping frames until the screen
 * shows the expected state. Small helpers read the current place, popups and input covers, and the
 * Player's methods combine them into steps that return false when something is missing or takes
 * too long. The steps build on each other: boot to the map, open a level, win its groups one by
 * one, then close the picture. Several read screens without a null check, so they must be called
 * from the screen they start on. Screenshots and journal notes are taken along the way.
 */
#include "Player.h"

#include "Snapshot.h"

#include "app/GameBoot.h"
#include "bonus/PixelReceiver.h"
#include "bonus/PixelShowerGame.h"
#include "boot/Container.h"
#include "boot/ContainerScene.h"
#include "boot/InitScreen.h"
#include "data/LifeManager.h"
#include "data/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "frame/ContainerRouting.h"
#include "frame/E_Resource.h"
#include "game/Game.h"
#include "game/GameLoading.h"
#include "game/InGamePixel.h"
#include "game/PixelGroup.h"
#include "game/PixelManager.h"
#include "game/TutorialManager.h"
#include "lobby/LevelThumb.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyButton.h"
#include "lobby/NextSection.h"
#include "lobby/PixelLobby.h"
#include "lobby/PixelLobbyStartBalloon.h"
#include "lobby/PixelShower.h"
#include "lobby/SettingLobby.h"
#include "lobby/SkinLobby.h"
#include "lobby/SkinLobbyThumb.h"
#include "lobby/WorldMap.h"
#include "lobby/WorldMapDirection.h"
#include "popups/CoverManager.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupGameFail.h"
#include "popups/PopupLack.h"
#include "popups/PopupLanguage.h"
#include "popups/PopupManager.h"
#include "popups/PopupReview.h"
#include "popups/PopupShop.h"
#include "popups/PopupShowerGameClear.h"
#include "popups/ShopHeartItem.h"
#include "popups/ShopItem.h"
#include "services/AdPanel.h"
#include "services/PurchaseSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace playthrough {

namespace {

E_Place Place() {
    return ContainerRouting::Instance()->ePlace;
}

// Null until the lobby exists, which lets wait conditions call it during the boot.
WorldMap* Map() {
    return Lobby::HasInstance() ? Lobby::Instance()->worldMap.Get() : nullptr;
}

PixelLobby* PictureScreen() {
    WorldMap* map = Map();
    return map ? map->pixelLobby.Get() : nullptr;
}

// Null also when the popup object exists but is not shown. Waits read that as "not yet", and steps
// that start from a popup read it as a failed precondition.
template <typename T> T* ShownPopup(E_Resource eResource_) {
    auto* popup = PopupManager::Instance()->Get<T>(eResource_);
    return popup && PopupManager::Instance()->IsShow(eResource_) ? popup : nullptr;
}

/// Nothing covers the screen: no input cover is up.
bool Uncovered() {
    return !CoverManager::HasInstance() || CoverManager::Instance()->reasonCount() == 0;
}

/// A tutorial's pointer or explanation shows over the screen.
bool TutorialShown() {
    return TutorialManager::HasInstance() && TutorialManager::Instance()->isShown();
}

// Accepts null, and looks at the whole chain of parents, since a button on a hidden screen can
// still be active itself. It does not tell whether something lies over the button, which is why
// many waits also ask for Uncovered.
bool ButtonReady(const eng::Button* button_) {
    return button_ && button_->gameObject()->activeInHierarchy() && button_->interactable;
}

} // namespace

// A variable that is set but empty counts as unset and gives the fallback.
std::filesystem::path FromEnvironment(const char* name_, std::filesystem::path fallback_) {
    const char* given = std::getenv(name_);
    return given && *given ? std::filesystem::path(given) : std::move(fallback_);
}

Player::Player(eng::testing::TestEngine& test_, eng::testing::SceneDriver& driver_,
               std::filesystem::path shotDir_)
    : _test(test_), _driver(driver_), _shotDir(std::move(shotDir_)) {
    std::filesystem::create_directories(_shotDir);
}

// The limit is counted in game frames at 60 a second, not in real time: 0.5 seconds allow 30
// frames. The condition is tested before each frame, so one that already holds costs no frame, and
// once more after the last. Callers also use the condition to store a pointer they need
// afterwards, so that pointer is usable only when this returns true.
bool Player::WaitUntil(const std::function<bool()>& done_, double seconds_, const std::string& what_) {
    const int frames = static_cast<int>(std::ceil(seconds_ * 60.0));
    for (int frame = 0; frame < frames; ++frame) {
        if (done_()) {
            return true;
        }
        _test.StepFrames(1);
        // Gives other threads some real time, since frames alone may run far faster than the
        // clock.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (done_()) {
        return true;
    }
    eng::Log::Error("playthrough", "gave up waiting for " + what_);
    return false;
}

// False means that no tutorial was shown or that the tap failed, so callers can use it as "the
// tutorial did this step" or ignore it. A tutorial with its go button active is followed through
// that button, any other is closed.
bool Player::FollowTheTutorial() {
    if (!TutorialShown()) {
        return false;
    }
    TutorialManager* tutorial = TutorialManager::Instance();
    return _driver.Tap(tutorial->goButtonType->activeInHierarchy() ? tutorial->button.Get()
                                                                   : tutorial->buttonClose.Get());
}

bool Player::BootToTheWorldMap() {
    app::GameBoot::LoadFirstScene();
    return WaitUntil(
        [] {
            return Container::HasInstance() && !Container::Instance()->initScreen && Map() &&
                   Place() == E_Place::PIXEL_WORLDMAP && Uncovered();
        },
        60.0, "the world map after the boot");
}

// An empty journal path turns the notes off.
void Player::Note(const std::string& step_) {
    if (!_journal.empty()) {
        Snapshot::Take(step_).Append(_journal);
    }
}

// The running number keeps the files in the order they were taken: a first shot named tile-game
// becomes 01-tile-game.png.
void Player::Shot(const std::string& name_) {
    char number[16];
    std::snprintf(number, sizeof(number), "%02d-", ++_nShot);
    (void)_driver.SaveScreenshot((_shotDir / (number + name_ + ".png")).string());
    // Later frames go undrawn again: the software renderer would cost most of the run's time.
    _test.engine().GetSystem<eng::RenderSystem>().SetRenderer(nullptr);
}

void Player::ShotOnce(const std::string& name_) {
    // The insertion succeeds only for a name not used before, so steps repeated for each group
    // leave one picture.
    if (_setShot.insert(name_).second) {
        Shot(name_);
    }
}

LevelThumb* Player::Thumb(int nLevel_) {
    WorldMap* map = Map();
    return map ? map->GetLevelThumb(nLevel_) : nullptr;
}

// The return value tells only whether the picture screen came up. The waits for the unlocked
// thumbnail and for the groups at rest are allowed to run out, and a later tap then shows whether
// it mattered.
bool Player::OpenLevel(int nLevel_) {
    LevelThumb* thumb = Thumb(nLevel_);
    // A level just reached unlocks after the map's clear animation.
    if (thumb) {
        (void)WaitUntil([thumb] { return !thumb->isLock() && Uncovered(); }, 10.0,
                        "the level's thumbnail unlocked");
    }
    // A new player's pointer over level 1 opens it.
    if (!FollowTheTutorial() && (!thumb || !_driver.Tap(thumb->buttonStart.Get()))) {
        eng::Log::Error("playthrough", "level " + std::to_string(nLevel_) + " has no thumbnail to tap");
        return false;
    }
    // Open once the picture screen is up and the groups' thumbnails have landed and can be tapped.
    const bool shown = WaitUntil(
        [] {
            PixelLobby* screen = PictureScreen();
            const auto& groups = PixelManager::Instance()->pixelGroupList();
            // The test for an empty list must stay before front(), because the groups appear only
            // once the picture is loaded.
            return screen && screen->isScaleUp() && Place() == E_Place::PIXEL_LOBBY && !groups.empty() &&
                   (ButtonReady(groups.front()->buttonThumbnail.Get()) || TutorialShown());
        },
        15.0, "the picture of level " + std::to_string(nLevel_));
    _test.StepSeconds(3.0); // the groups spread out of the picture
    // The spread starts once the picture is read, which takes real time: wait until the groups stand still.
    std::vector<eng::Vector3> last;
    // Thirty equal frames in a row are half a second of rest. One moved thumbnail sets the count
    // back to zero, so a short pause between two movements does not pass for the end.
    int stillFrames = 0;
    (void)WaitUntil(
        [&last, &stillFrames] {
            std::vector<eng::Vector3> now;
            for (const PixelGroup* group : PixelManager::Instance()->pixelGroupList()) {
                now.push_back(group->buttonThumbnail->transform()->position());
            }
            // The comparison must come before the move below, which hands this frame's positions
            // on as the next frame's reference.
            stillFrames = now == last ? stillFrames + 1 : 0;
            last = std::move(now);
            return stillFrames >= 30 && (Uncovered() || TutorialShown());
        },
        15.0, "the groups at rest");
    ShotOnce("picture-screen");
    Note("picture opened");
    return shown;
}

// Needs an open picture screen. It makes sure a group is selected, by an earlier selection, the
// tutorial or a tap, and then taps the start button of the balloon.
bool Player::TapTheStartBalloon() {
    const auto& groups = PixelManager::Instance()->pixelGroupList();
    PixelLobbyStartBalloon* balloon = PictureScreen()->startBalloon.Get();
    // A group still selected from the last play keeps its balloon open (over the groups beside it); a new
    // player's pointer over the first group selects it.
    const bool selected = balloon->gameObject()->activeInHierarchy() && balloon->pixelGroup();
    // Thumbnails may overlap: a player taps one that shows on top.
    const auto onTop = std::find_if(groups.begin(), groups.end(), [this](PixelGroup* group_) {
        eng::Button* button = group_->buttonThumbnail.Get();
        return _driver.events().ButtonAt(eng::testing::SceneDriver::ScreenCentre(*button->transform())) ==
               button;
    });
    // The order decides who acts: a selected group needs no tap, a shown tutorial is followed
    // next, and only then is a thumbnail tapped. Tapping despite an open balloon could hit the
    // balloon instead.
    if (groups.empty() || (!selected && !FollowTheTutorial() &&
                           (onTop == groups.end() || !_driver.Tap((*onTop)->buttonThumbnail.Get())))) {
        Shot("could-not-select-a-group");
        return false;
    }
    return WaitUntil([balloon] { return ButtonReady(balloon->buttonStart.Get()); }, 3.0,
                     "the start balloon") &&
           _driver.Tap(balloon->buttonStart.Get());
}

// The group played is the one TapTheStartBalloon settles on, which need not be the first in the
// list.
bool Player::StartFirstGroup() {
    if (!TapTheStartBalloon()) {
        return false;
    }
    const bool ready = WaitUntil(
        [] { return Place() == E_Place::GAME && Game::Instance()->eState() == Game::E_State::READY; }, 10.0,
        "the tile game");
    ShotOnce("tile-game");
    return ready;
}

// Wins by reading the answer from the game: the front pixel's type is the index of the button to
// tap, so type 2 means arrButton[2]. Needs a game that is READY.
bool Player::PlayToTheClear() {
    // A new player's first game explains itself once its state bar has moved in.
    _test.StepSeconds(0.3);
    (void)FollowTheTutorial();
    Game* game = Game::Instance();
    // The tap limit keeps a game that never clears from looping for good. A failed game or an
    // empty list leaves the loop too, and the wait after it tells a late clear from a real
    // failure.
    for (int tap = 0; tap < 2000 && game->eState() != Game::E_State::CLEAR; ++tap) {
        if (game->eState() == Game::E_State::FAIL || game->usePixelList().empty()) {
            break;
        }
        const int column = game->usePixelList().front()->typeIndex();
        if (!_driver.Tap(game->arrButton[static_cast<std::size_t>(column)].Get())) {
            return false;
        }
    }
    return WaitUntil([game] { return game->eState() == Game::E_State::CLEAR; }, 2.0, "the group's clear");
}

// Takes over where PlayToTheClear ends and leaves the player on the picture screen, ready for the
// next group or for CloseThePicture.
bool Player::TakeTheClear() {
    PopupGameClear* clear = nullptr;
    if (!WaitUntil(
            [&clear] {
                clear = ShownPopup<PopupGameClear>(E_Resource::PopupGameClear);
                return clear && ButtonReady(clear->buttonOK.Get());
            },
            8.0, "the clear popup")) {
        return false;
    }
    // Let the count-up finish so the coins shown are the coins paid.
    _test.StepSeconds(2.0);
    ShotOnce("clear-popup");
    if (!_driver.Tap(clear->buttonOK.Get())) {
        return false;
    }
    PixelLobby* screen = PictureScreen();
    // After the last group there is no thumbnail left to become ready, so a cleared stage or an
    // empty list also counts as being home.
    const bool home = WaitUntil(
        [screen] {
            const auto& groups = PixelManager::Instance()->pixelGroupList();
            return Place() == E_Place::PIXEL_LOBBY && !Game::Instance()->IsShow() && Uncovered() &&
                   (screen->isClearStage() || groups.empty() ||
                    ButtonReady(groups.front()->buttonThumbnail.Get()));
        },
        15.0, "the won group's pixels home");
    Note("group won");
    return home;
}

// Works only on a finished picture's screen and ends on the world map.
bool Player::CloseThePicture() {
    PixelLobby* screen = PictureScreen();
    // Captures the screen by value, so it can be copied into the waits below.
    const auto closable = [screen] { return ButtonReady(screen->buttonX.Get()) && Uncovered(); };
    // The first finished picture is explained first.
    if (WaitUntil([closable] { return closable() || TutorialShown(); }, 15.0, "the picture's close button") &&
        FollowTheTutorial()) {
        (void)WaitUntil(closable, 2.0, "the picture's close button after the explanation");
    }
    // Neither wait above is reported, so the button is tested again before the tap.
    if (!closable() || !_driver.Tap(screen->buttonX.Get())) {
        return false;
    }
    const bool closed = WaitUntil(
        [screen] { return !screen->gameObject()->activeSelf() && Place() == E_Place::PIXEL_WORLDMAP; }, 10.0,
        "the world map after the picture");
    _test.StepSeconds(3.0); // coins fly to the goods bar; a cleared level's animation plays on the map
    return closed;
}

bool Player::PlayLevel(int nLevel_) {
    return OpenLevel(nLevel_) && FinishThePicture();
}

// Each pass wins one group, and the first failed step ends the run. It can also be called on a
// picture that is already partly played, since the loop looks only at what is left.
bool Player::FinishThePicture() {
    while (!PixelManager::Instance()->pixelGroupList().empty() && !PictureScreen()->isClearStage()) {
        if (!StartFirstGroup() || !PlayToTheClear() || !TakeTheClear()) {
            return false;
        }
    }
    _test.StepSeconds(1.0); // the finished picture's fireworks
    return CloseThePicture();
}

// Starts from the world map, holds the pointer down for the whole stage and sweeps it from side to
// side until the stage ends.
bool Player::PlayTheBonusStage() {
    PixelShower* entry = Map()->pixelShower.Get();
    if (!_driver.Tap(entry->buttonStart.Get())) {
        return false;
    }
    PixelShowerGame* stage = nullptr;
    if (!WaitUntil(
            [&stage] {
                stage = PixelShowerGame::HasInstance() ? PixelShowerGame::Instance() : nullptr;
                return stage && stage->eState() == PixelShowerGame::E_State::READY;
            },
            10.0, "the bonus stage")) {
        return false;
    }
    // Turns a horizontal canvas position into screen coordinates at a fixed height near the
    // receiver's home, so only x changes during the sweep.
    auto at = [](float nX_) { return eng::Screen::CanvasToScreen({nX_, PixelReceiver::HOME_Y - 30.0f}); };
    auto& input = _driver.input();
    input.QueuePointerDown(at(0.0f));
    // At most 3600 frames, a minute of game time. The sine swings 380 canvas units to each side:
    // near frame 35 its angle is about 1.57 and the pointer is at the right end, and a full swing
    // takes about 140 frames. If the minute runs out, the wait for the popup decides the result.
    for (int frame = 0; frame < 60 * 60 && stage->eState() != PixelShowerGame::E_State::END; ++frame) {
        input.QueuePointerMove(at(380.0f * std::sin(static_cast<float>(frame) * 0.045f)));
        _test.StepFrames(1);
        // Eight seconds in, at frame 480. A stage that ends sooner leaves no picture.
        if (frame == 60 * 8) {
            ShotOnce("bonus-stage");
        }
    }
    // The release is only queued, so one more frame is needed to process it. A pointer still held
    // down would disturb the tap on the popup.
    input.QueuePointerUp(at(0.0f));
    _test.StepFrames(1);
    PopupShowerGameClear* clear = nullptr;
    if (!WaitUntil(
            [&clear] {
                clear = ShownPopup<PopupShowerGameClear>(E_Resource::PopupShowGameClear);
                return clear && ButtonReady(clear->buttonOK.Get());
            },
            10.0, "the bonus clear popup")) {
        return false;
    }
    _test.StepSeconds(2.0);
    if (!_driver.Tap(clear->buttonOK.Get())) {
        return false;
    }
    return WaitUntil(
        [] { return Place() == E_Place::PIXEL_WORLDMAP && !PixelShowerGame::Instance()->IsShow(); }, 15.0,
        "the world map after the bonus stage");
}

bool Player::GoToTheNextSection() {
    WorldMap* map = Map();
    // Read before the tap, because the wait below compares with the section the player came from.
    const int section = UserInfo::Instance()->currentSection();
    if (!_driver.Tap(map->nextSection->buttonStart.Get())) {
        return false;
    }
    return WaitUntil(
        [map, section] {
            // The section number alone is not enough: the direction buttons must be enabled again
            // before the map can be used.
            return UserInfo::Instance()->currentSection() == section + 1 &&
                   map->worldMapDirection->buttonEnabled() && Uncovered();
        },
        10.0, "the next section's page");
}

// Needs a game on screen and ends with the fail popup ready for one of the continue, retry or home
// steps.
bool Player::FailByAWrongTap() {
    Game* game = Game::Instance();
    // A waiting game starts only with a right tap.
    if (game->eState() == Game::E_State::READY && !game->usePixelList().empty() &&
        !_driver.Tap(
            game->arrButton[static_cast<std::size_t>(game->usePixelList().front()->typeIndex())].Get())) {
        return false;
    }
    // The right tap above may have used up the last pixel, and then there is no wrong column to
    // choose.
    if (game->usePixelList().empty()) {
        return false;
    }
    // The neighbouring column is sure to differ from the right one, and the remainder wraps the
    // last to the first: type 3 gives column 0. The front pixel is read afresh because the right
    // tap may have changed it.
    const int column = (game->usePixelList().front()->typeIndex() + 1) % 4;
    if (!_driver.Tap(game->arrButton[static_cast<std::size_t>(column)].Get())) {
        return false;
    }
    return WaitUntil(
        [] {
            const auto* fail = ShownPopup<PopupGameFail>(E_Resource::PopupGameFail);
            return fail && ButtonReady(fail->buttonRetry.Get()) && Uncovered();
        },
        8.0, "the fail popup");
}

// Shared end of the continue and retry steps. The game is back in READY, where it waits for a
// right tap, so PlayToTheClear can follow directly.
bool Player::BackInTheGame() {
    return WaitUntil(
        [] {
            return !PopupManager::Instance()->IsShow(E_Resource::PopupGameFail) && Uncovered() &&
                   Game::Instance()->eState() == Game::E_State::READY;
        },
        10.0, "the game running again");
}

// Needs the fail popup on screen, and returns false without a tap otherwise. The operands run in
// order, so the wait starts only after a successful tap.
bool Player::ContinueWithCoins() {
    auto* fail = ShownPopup<PopupGameFail>(E_Resource::PopupGameFail);
    return fail && _driver.Tap(fail->buttonCoinContinue.Get()) && BackInTheGame();
}

// The advertisement has to be watched and closed before the game can come back, hence the step
// between the tap and the wait.
bool Player::ContinueWithAnAdvertisement() {
    auto* fail = ShownPopup<PopupGameFail>(E_Resource::PopupGameFail);
    return fail && _driver.Tap(fail->buttonADContinue.Get()) && WatchTheAdvertisement() && BackInTheGame();
}

bool Player::Retry() {
    auto* fail = ShownPopup<PopupGameFail>(E_Resource::PopupGameFail);
    return fail && _driver.Tap(fail->buttonRetry.Get()) && BackInTheGame();
}

// Expects the tap that asks for the advertisement to have been made already. It serves both the
// fail popup and the shop's free heart.
bool Player::WatchTheAdvertisement() {
    AdPanel* panel = nullptr;
    // The sandbox network answers from its own thread, in real time.
    if (!WaitUntil([this, &panel] { return (panel = _driver.Find<AdPanel>("AdPanel")) != nullptr; }, 20.0,
                   "the advertisement")) {
        return false;
    }
    // The close button alone is not taken as the end: the panel must also report that it was
    // watched before the tap.
    if (!WaitUntil([panel] { return panel->isWatched() && ButtonReady(panel->buttonClose.Get()); }, 30.0,
                   "the advertisement's end") ||
        !_driver.Tap(panel->buttonClose.Get())) {
        return false;
    }
    // Looks the panel up by name again instead of asking the old pointer, since closing may
    // destroy the object.
    return WaitUntil([this] { return _driver.Find<AdPanel>("AdPanel") == nullptr && Uncovered(); }, 10.0,
                     "the advertisement closed");
}

// Leaves a lost game, so at least one group must still be there to play. An empty list is
// therefore not accepted here, unlike in TakeTheClear.
bool Player::GoHomeFromTheFailPopup() {
    auto* fail = ShownPopup<PopupGameFail>(E_Resource::PopupGameFail);
    PixelLobby* screen = PictureScreen();
    return fail && _driver.Tap(fail->buttonHome.Get()) &&
           WaitUntil(
               [screen] {
                   const auto& groups = PixelManager::Instance()->pixelGroupList();
                   return Place() == E_Place::PIXEL_LOBBY && Uncovered() && !Game::Instance()->IsShow() &&
                          !groups.empty() && ButtonReady(groups.front()->buttonThumbnail.Get()) &&
                          screen->isScaleUp();
               },
               10.0, "the picture screen after leaving the game");
}

// Makes the same taps as StartFirstGroup but expects the lack popup in place of the game. It
// passes only for a player who has run out of hearts.
bool Player::StartWithoutAHeart() {
    if (!TapTheStartBalloon()) {
        return false;
    }
    return WaitUntil(
        [] {
            const auto* lack = ShownPopup<PopupLack>(E_Resource::PopupLack);
            return lack && ButtonReady(lack->buttonHeartShop.Get()) && Uncovered();
        },
        5.0, "the lack popup for hearts");
}

bool Player::GoToTheShopFromTheLackPopup() {
    auto* lack = ShownPopup<PopupLack>(E_Resource::PopupLack);
    return lack && _driver.Tap(lack->buttonHeartShop.Get()) &&
           WaitUntil(
               [] {
                   // The shop is fetched inside the condition and tested for null, and its loading
                   // must be over before items can be tapped.
                   PopupShop* shop = Lobby::Instance()->shop.Get();
                   return Place() == E_Place::SHOP &&
                          !PopupManager::Instance()->IsShow(E_Resource::PopupLack) && shop &&
                          !shop->isLoading() && Uncovered();
               },
               15.0, "the shop tab");
}

// Takes an E_Place as a number. Any place other than shop, skin or setting uses the picture tab.
bool Player::OpenTab(int nPlace_) {
    Lobby* lobby = Lobby::Instance();
    const auto place = static_cast<E_Place>(nPlace_);
    LobbyButton* tab = place == E_Place::SHOP      ? lobby->lobbyButtonShop.Get()
                       : place == E_Place::SKIN    ? lobby->lobbyButtonSkin.Get()
                       : place == E_Place::SETTING ? lobby->lobbyButtonSetting.Get()
                                                   : lobby->lobbyButtonPixel.Get();
    if (!_driver.Tap(tab->button.Get())) {
        return false;
    }
    const bool opened = WaitUntil(
        [place] {
            PopupShop* shop = Lobby::Instance()->shop.Get();
            // The map's tab comes back to the picture screen if one was left open there.
            const bool arrived =
                Place() == place || (place == E_Place::PIXEL_WORLDMAP && Place() == E_Place::PIXEL_LOBBY);
            return arrived && Uncovered() && (place != E_Place::SHOP || (shop && !shop->isLoading()));
        },
        15.0, "the tab");
    // The skin screen explains itself the first time.
    (void)FollowTheTutorial();
    return opened;
}

// Needs the skin screen to be open and enough coins. Success means the skin is owned and is either
// already the current one or its select button could be tapped.
bool Player::BuyAndChooseSkin(int nSkin_) {
    auto* skins = Lobby::Instance()->ScreenOf(E_Place::SKIN)->GetComponent<SkinLobby>();
    SkinLobbyThumb* cell = skins ? skins->thumb(nSkin_) : nullptr;
    if (!cell || !_driver.Tap(cell->buttonPurchase.Get())) {
        return false;
    }
    _test.StepSeconds(1.0); // the coins count down on the goods bar
    return UserInfo::Instance()->buttonSkin().Owns(nSkin_) &&
           (UserInfo::Instance()->buttonSkin().currentSkin == nSkin_ ||
            _driver.Tap(cell->buttonSelect.Get()));
}

// Needs the loaded shop tab, and nPack_ must be a valid index of arrCoin. The tap opens the
// store's sheet, where the purchase is confirmed with a second tap.
bool Player::BuyCoinPack(int nPack_) {
    PopupShop* shop = Lobby::Instance()->shop.Get();
    if (!shop || !_driver.Tap(shop->arrCoin[static_cast<std::size_t>(nPack_)]->button.Get())) {
        return false;
    }
    PurchaseSheet* sheet = nullptr;
    // The first wait stores the sheet that the second one uses, so their order matters. The sheet
    // can be there before its Buy button accepts taps.
    if (!WaitUntil(
            [this, &sheet] { return (sheet = _driver.Find<PurchaseSheet>("PurchaseSheet")) != nullptr; },
            15.0, "the store's purchase sheet") ||
        !WaitUntil([sheet] { return ButtonReady(sheet->buttonBuy.Get()); }, 5.0, "the sheet's Buy button") ||
        !_driver.Tap(sheet->buttonBuy.Get())) {
        return false;
    }
    // The sheet being gone is not enough, as a cover may stay up until the purchase is dealt with.
    const bool closed =
        WaitUntil([this] { return _driver.Find<PurchaseSheet>("PurchaseSheet") == nullptr && Uncovered(); },
                  20.0, "the purchase delivered");
    _test.StepSeconds(3.0); // the coins fly to the goods bar
    return closed;
}

bool Player::TakeTheShopsFreeHeart() {
    PopupShop* shop = Lobby::Instance()->shop.Get();
    // Read before the tap, so that any rise above it counts as the heart's arrival.
    const int hearts = LifeManager::Instance()->currentLife();
    if (!shop || !_driver.Tap(shop->arrHeart[0]->button.Get()) || !WatchTheAdvertisement()) {
        return false;
    }
    return WaitUntil([hearts] { return LifeManager::Instance()->currentLife() > hearts; }, 5.0,
                     "the free heart on the goods bar");
}

// Needs the setting tab to be open, and nButton_ must be a valid index of arrButtonLanguage.
// Choosing a language leaves the popup open, so it is closed by a tap of its own.
bool Player::ChooseLanguage(int nButton_) {
    auto* settings = Lobby::Instance()->ScreenOf(E_Place::SETTING)->GetComponent<SettingLobby>();
    if (!settings || !_driver.Tap(settings->buttonLanguage.Get())) {
        return false;
    }
    PopupLanguage* popup = nullptr;
    if (!WaitUntil(
            [&popup] {
                popup = ShownPopup<PopupLanguage>(E_Resource::PopupLanguage);
                return popup && ButtonReady(popup->buttonClose.Get()) && Uncovered();
            },
            5.0, "the language popup") ||
        !_driver.Tap(popup->arrButtonLanguage[static_cast<std::size_t>(nButton_)].Get())) {
        return false;
    }
    _test.StepSeconds(0.5);
    // Uses Shot rather than ShotOnce, so each language chosen leaves its own numbered picture.
    Shot("language-popup");
    return _driver.Tap(popup->buttonClose.Get()) &&
           WaitUntil(
               [] { return !PopupManager::Instance()->IsShow(E_Resource::PopupLanguage) && Uncovered(); },
               5.0, "the language popup closed");
}

// Waits for the question to appear by itself, so call it after a step that brings it up. It
// returns once the popup is gone and the screen is free for the next tap.
bool Player::DeclineTheReview() {
    PopupReview* review = nullptr;
    if (!WaitUntil(
            [&review] {
                review = ShownPopup<PopupReview>(E_Resource::PopupReview);
                return review && ButtonReady(review->buttonNoThanks.Get()) && Uncovered();
            },
            10.0, "the review question")) {
        return false;
    }
    return _driver.Tap(review->buttonNoThanks.Get()) &&
           WaitUntil([] { return !PopupManager::Instance()->IsShow(E_Resource::PopupReview) && Uncovered(); },
                     5.0, "the review question closed");
}

} // namespace playthrough
