#pragma once

#include "engine/core/Vector2.h"
#include "engine/testing/SceneDriver.h"
#include "engine/testing/TestEngine.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>

class LevelThumb;

namespace playthrough {

/// The path an environment variable names, or `fallback_` when it is unset or empty.
[[nodiscard]] std::filesystem::path FromEnvironment(const char* name_, std::filesystem::path fallback_);

/// A player at the real program's screens: everything goes through taps, drags and keys on what is
/// shown, the way a person plays, and the script's asserts read only what the screens and the player's
/// records show. Each step waits for the screen it leads to, within a generous budget of game time.
class Player {
public:
    Player(eng::testing::TestEngine& test_, eng::testing::SceneDriver& driver_,
           std::filesystem::path shotDir_);

    /// Steps frames until `done` holds; false (and a logged reason) when `seconds` of game time pass first.
    /// Worker threads (copies, the sandbox store and ads) answer in real time, so each frame also yields a
    /// moment of wall-clock time.
    bool WaitUntil(const std::function<bool()>& done_, double seconds_, const std::string& what_);

    /// Taps what a shown tutorial asks for (its pointer, or its explanation's close); false when none shows.
    bool FollowTheTutorial();
    /// The boot runs from the start screen to the world map.
    bool BootToTheWorldMap();
    /// Records a finished step in the journal, when the run keeps one.
    void Note(const std::string& step_);
    void SetJournal(std::filesystem::path journal_) { _journal = std::move(journal_); }

    /// Writes the current screen as NN-name.png in the shot folder, numbered in the order taken.
    void Shot(const std::string& name_);
    /// The same the first time a screen of that name is reached.
    void ShotOnce(const std::string& name_);

    /// Opens a level's picture from the world map and waits for its groups to spread.
    bool OpenLevel(int nLevel_);
    /// Selects the first group left on the open picture and starts it (one heart).
    bool StartFirstGroup();
    /// Plays the running tile game to its clear by pressing the right column each time.
    bool PlayToTheClear();
    /// Takes the clear popup's coins and waits until the group's pixels are home.
    bool TakeTheClear();
    /// Wins every group left on the open picture, then closes it back to the world map.
    bool FinishThePicture();
    /// Opens a level and finishes its picture.
    bool PlayLevel(int nLevel_);
    /// Closes the picture screen after its last group, back to the world map.
    bool CloseThePicture();
    /// Plays the bonus stage from its world-map entry with a sweeping drag, and takes its coins.
    bool PlayTheBonusStage();

    /// Moves the world map on through its next-section entry (free from the first section).
    bool GoToTheNextSection();

    /// A tap in the tile game's wrong column for the lowest tile, up to the fail popup.
    bool FailByAWrongTap();
    /// The fail popup's coin continue, back to the running game.
    bool ContinueWithCoins();
    /// The fail popup's advertisement continue, watched to its end, back to the running game.
    bool ContinueWithAnAdvertisement();
    /// The fail popup's retry: a heart spent, the same group again from its start.
    bool Retry();
    /// Watches the advertisement on screen to its end and closes it.
    bool WatchTheAdvertisement();
    /// The fail popup's home button, back to the picture screen.
    bool GoHomeFromTheFailPopup();
    /// Starts the first group left on the open picture without a heart: the lack popup opens.
    bool StartWithoutAHeart();
    /// The lack popup's shop button: the shop tab opens.
    bool GoToTheShopFromTheLackPopup();

    /// Opens a lobby tab (E_Place::SHOP, SKIN, SETTING or PIXEL_WORLDMAP) by its button.
    bool OpenTab(int nPlace_);
    /// Buys skin `n` on the skin tab with coins and chooses it.
    bool BuyAndChooseSkin(int nSkin_);
    /// Buys the shop tab's coin pack `n` through the store's purchase sheet.
    bool BuyCoinPack(int nPack_);
    /// Watches the shop tab's advertisement for its free heart.
    bool TakeTheShopsFreeHeart();
    /// Chooses a language in the settings' language popup and closes it.
    bool ChooseLanguage(int nButton_);

    /// Answers the review question that opens after level 11 with "no thanks".
    bool DeclineTheReview();
    /// The world-map thumbnail of a level on the page shown.
    [[nodiscard]] static LevelThumb* Thumb(int nLevel_);

private:
    bool BackInTheGame();
    /// Selects a group (the one still selected, the tutorial's, or one shown on top) and taps Start.
    bool TapTheStartBalloon();

    eng::testing::TestEngine& _test;
    eng::testing::SceneDriver& _driver;
    std::filesystem::path _shotDir;
    std::filesystem::path _journal;
    int _nShot = 0;
    std::set<std::string> _setShot;
};

} // namespace playthrough
