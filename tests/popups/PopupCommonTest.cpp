/*
 * Exercises the shared message popup in its forms: one button, two buttons, and a timed one
 * without buttons. Each test shows the popup, gives it text and callbacks, lets the open animation
 * end and then taps or presses the back key. Counters captured by the callbacks tell which one ran
 * and how often. The last test reaches the popup through the routing's quit question.
 */
#include "popups/PopupCommon.h"
#include "PopupFixture.h"
#include "engine/ui/Button.h"

namespace {

using E_Button = PopupCommon::E_Button;
using E_Size = PopupCommon::E_Size;

class Common : public popup_test::PopupFixture {
protected:
    // Leaves the popup without callbacks or text of its own; SetType, Set or SetText has to
    // follow.
    PopupCommon* Open() { return popups().Show<PopupCommon>(E_Resource::PopupCommon); }
    /// Lets the open animation end, so the buttons take taps.
    void Opened() { test.StepSeconds(ANIMATION_SECONDS); }
    [[nodiscard]] static bool Shown() { return PopupManager::Instance()->IsShow(E_Resource::PopupCommon); }
};

TEST_F(Common, OneCallbackAnswersOkAndTheBackKey) {
    for (const bool byBackKey : {false, true}) {
        int calls = 0;
        Open()->SetType("Saved.", [&calls] { ++calls; });
        Opened();
        if (byBackKey) {
            driver.PressBack();
        } else {
            ASSERT_TRUE(driver.Tap(popups().Get<PopupCommon>(E_Resource::PopupCommon)->buttonOne()));
        }
        // No time is stepped between the tap and this check, so a close animation would still be
        // running and fail it.
        EXPECT_FALSE(Shown()) << "closed at once, no close animation";
        EXPECT_EQ(calls, 1) << (byBackKey ? "back key" : "OK");
    }
}

// With two callbacks the first belongs to OK and the second to the X button, and pressing one must
// not run the other.
TEST_F(Common, OkAndCloseRunTheirOwnCallbacks) {
    for (const bool byClose : {false, true}) {
        int oks = 0;
        int closes = 0;
        PopupCommon* popup = Open();
        popup->SetType(
            "Bought!", [&oks] { ++oks; }, [&closes] { ++closes; });
        Opened();
        ASSERT_TRUE(driver.Tap(byClose ? popup->buttonX() : popup->buttonOne()));
        EXPECT_FALSE(Shown());
        EXPECT_EQ(oks, byClose ? 0 : 1);
        EXPECT_EQ(closes, byClose ? 1 : 0);
    }
}

TEST_F(Common, ASecondMessageDropsTheFirstsCallbacks) {
    int first = 0;
    Open()->SetType("First", [&first] { ++first; });
    Opened();
    PopupCommon* popup = Open();
    // Sets text alone, so OK has nothing to call. The popup was still open with the first message,
    // whose callback must not survive into the second.
    popup->SetText("Second");
    Opened();
    ASSERT_TRUE(driver.Tap(popup->buttonOne()));
    EXPECT_EQ(first, 0);
}

TEST_F(Common, TwoButtonsCarryCancelAndOkAndRunLeftOrRight) {
    int left = 0;
    int right = 0;
    int closes = 0;
    PopupCommon* popup = Open();
    popup->SetType(
        "Spend 1,000 coins?", [&left] { ++left; }, [&right] { ++right; }, [&closes] { ++closes; });
    Opened();
    EXPECT_FALSE(popup->buttonOne()->gameObject()->activeSelf());
    EXPECT_EQ(Caption(popup->buttonCancel()), "Cancel");
    EXPECT_EQ(Caption(popup->buttonApply()), "OK");
    ASSERT_TRUE(driver.Tap(popup->buttonApply()));
    // The close callback stays at 0: pressing a button of the pair closes the popup without
    // counting as the X.
    EXPECT_EQ(std::make_tuple(left, right, closes), std::make_tuple(0, 1, 0));

    // The counters are not reset, so after Cancel the left one joins the earlier right one and the
    // result is (1, 1, 0).
    popup = Open()->Set(
        E_Size::LARGE, E_Button::CANCEL_RETRY, [&left] { ++left; }, [&right] { ++right; },
        [&closes] { ++closes; });
    popup->SetText("No connection.");
    Opened();
    EXPECT_TRUE(popup->largeObject->activeSelf());
    EXPECT_FALSE(popup->smallObject->activeSelf());
    EXPECT_EQ(Caption(popup->buttonApply()), "Retry");
    ASSERT_TRUE(driver.Tap(popup->buttonCancel()));
    EXPECT_EQ(std::make_tuple(left, right, closes), std::make_tuple(1, 1, 0));
}

TEST_F(Common, TheTimedFormShowsNoButtonAndClosesAfterItsTime) {
    int closes = 0;
    // A number of seconds in place of a button layout chooses the timed form, which sets the
    // layout to NONE. With 2.0 s the popup is still there at 1.9 and gone at 2.1, and the callback
    // runs once.
    PopupCommon* popup = Open()->Set(E_Size::SMALL, 2.0f, [&closes] { ++closes; });
    popup->SetText("Saved to the cloud.");
    EXPECT_EQ(popup->buttonLayout(), E_Button::NONE);
    for (eng::Button* button : {popup->buttonOne(), popup->buttonCancel(), popup->buttonApply()}) {
        EXPECT_FALSE(button->gameObject()->activeSelf());
    }
    test.StepSeconds(1.9);
    EXPECT_TRUE(Shown());
    test.StepSeconds(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closes, 1);

    // A message shown before the time is up keeps its own buttons open.
    Open()->Set(E_Size::SMALL, 1.0f, [&closes] { ++closes; });
    test.StepSeconds(0.5);
    Open()->SetType("Next question");
    // The first message's time ran out at 1.0 s and it is now 1.5 s. Its timer must neither close
    // the new message nor run the old callback, so closes stays at 1.
    test.StepSeconds(1.0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(closes, 1);
}

TEST_F(Common, TheQuitQuestionAsksInTheCommonPopup) {
    for (const bool agree : {false, true}) {
        bool quit = false;
        ContainerRouting::Instance()->AskToQuit([&quit] { quit = true; });
        // AskToQuit has already shown the popup, so it is fetched with Get; Show would start a new
        // message and lose the question.
        PopupCommon* popup = popups().Get<PopupCommon>(E_Resource::PopupCommon);
        Opened();
        EXPECT_EQ(popup->descText->text(), "Do you want to quit the game?");
        // The right button means yes and the left one no. The answer is checked without stepping
        // time, so it must arrive during the tap.
        ASSERT_TRUE(driver.Tap(agree ? popup->buttonApply() : popup->buttonCancel()));
        EXPECT_EQ(quit, agree);
        EXPECT_FALSE(Shown());
    }
}

} // namespace
