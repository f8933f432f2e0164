/*
 * Taps buttons made by the UI factory and checks that the click sound comes from the button
 * itself, once and ahead of its listeners. MakeButtons builds the buttons on a canvas, the scene
 * driver taps them, and the fixture's record of recent plays tells what was heard. A second test
 * taps a button after the sound manager is released.
 */
#include "engine/core/SceneObject.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "sound/SoundFixture.h"
#include "ui/UiFactory.h"

namespace {

using sound_test::SoundFixture;

class KitButtons : public SoundFixture {
protected:
    /// One button of each way the kit makes them, side by side.
    std::vector<eng::Button*> MakeButtons() {
        eng::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
        // The centres are 300 apart and no button is taller than 104, so they do not overlap and a
        // tap reaches only the one meant.
        eng::SceneObject* round = UiFactory::Node("Round", canvas->transform(), {0, -300}, {104, 104});
        eng::Image* face =
            UiFactory::Picture("Face", round->transform(),
                               art::UiSprites::RoundButton(art::E_Button::Warning), {0, 0}, {104, 104});
        return {UiFactory::MakeButton(round, face),
                UiFactory::TextButton("ById", canvas->transform(), art::E_Button::Primary, 0, {0, 300},
                                      {300, 96}),
                UiFactory::TextButton("ByText", canvas->transform(), art::E_Button::Secondary, "", {0, 0},
                                      {300, 96})};
    }

    eng::testing::SceneDriver driver{test};
};

TEST_F(KitButtons, EveryKitButtonPlaysTheButtonSoundOnceBeforeItsOwnListeners) {
    (void)sound();
    for (eng::Button* button : MakeButtons()) {
        audio().ClearRecentPlays();
        // Stays -1 if the listener never runs, which tells that case from a listener that ran
        // before any sound.
        long heardBefore = -1;
        button->AddListener([&heardBefore] { heardBefore = PlaysOf("button"); });
        // A handler that asks for the sound itself, as the game's older screens do.
        button->AddListener([] { SoundManager::Instance()->sfx()->Play(E_SFX::button); });
        ASSERT_TRUE(driver.Tap(button)) << button->name();
        EXPECT_EQ(heardBefore, 1) << button->name();
        // The listener's own request falls in the same frame as the button's, and an effect plays
        // only once a frame, so the count stays at one.
        EXPECT_EQ(PlaysOf("button"), 1) << button->name();
    }
}

TEST_F(KitButtons, WithoutASoundManagerAKitButtonStillWorksInSilence) {
    std::vector<eng::Button*> buttons = MakeButtons();
    (void)sound();
    SoundManager::Release();
    // Lets the release take effect before the tap, so the click finds no manager.
    test.StepFrames(1);
    int clicks = 0;
    buttons.front()->AddListener([&clicks] { ++clicks; });
    ASSERT_TRUE(driver.Tap(buttons.front()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(audio().RecentPlays().empty());
    EXPECT_FALSE(SoundManager::HasInstance()) << "a click does not make a sound manager";
}

} // namespace
