/*
 * Checks the rules that the popup manager, animated popups, the cover and the back key keep among
 * themselves. Showing or hiding a popup starts an animation, the cover holds input until it ends,
 * and then the delegates run and the next popup becomes current. Real popups are used where
 * animation time matters, probe popups without an animator where the order of single frames does.
 * Many checks fall between two steps of the clock, so the steps must not be merged.
 */
#include "PopupFixture.h"
#include "frame/AnimationPlayer.h"
#include "popups/PopupLanguage.h"
#include "popups/PopupReview.h"

namespace {

using popup_test::PopupFixture;
using popup_test::ProbePopup;

// Goes through the manager's direct children, where its popups live, and counts those with this
// name. A second copy made for the same key would show up as 2.
int CountChildren(const PopupManager& manager_, const char* strName_) {
    int count = 0;
    eng::Transform* root = manager_.transform();
    for (int i = 0; i < root->childCount(); ++i) {
        count += root->GetChild(i)->gameObject()->name() == strName_ ? 1 : 0;
    }
    return count;
}

using Framework = PopupFixture;

TEST_F(Framework, TheSameKeyTwiceGivesOnePopupAndRestartsItsOpenAnimation) {
    auto* first = popups().Show<PopupReview>(E_Resource::PopupReview);
    ASSERT_NE(first, nullptr);
    test.StepSeconds(0.2);
    const float played = AnimationPlayer::GetAnimatorTime(first->animatorRoot.Get());
    // About 0.2 s should have played; the lower bound leaves room for whole frames.
    ASSERT_GT(played, 0.15f);
    auto* second = popups().Show<PopupReview>(E_Resource::PopupReview);
    EXPECT_EQ(second, first);
    EXPECT_EQ(CountChildren(popups(), "PopupReview"), 1);
    // One frame on, a restarted animation stands near 0, below the 0.2 s or so played before. One
    // that simply went on would be above it.
    test.StepFrames(1);
    EXPECT_LT(AnimationPlayer::GetAnimatorTime(first->animatorRoot.Get()), played);
    EXPECT_TRUE(cover().IsShowInHierarchy()) << "the cover holds while the animation plays again";
    test.StepSeconds(0.5);
    EXPECT_FALSE(cover().IsShowInHierarchy());
    EXPECT_TRUE(popups().IsShow(E_Resource::PopupReview));
    // Asking for a popup under the wrong class gives null, not a pointer of the wrong type.
    EXPECT_EQ(popups().Get<PopupLanguage>(E_Resource::PopupReview), nullptr) << "another class is refused";
}

TEST_F(Framework, BOverATakesTheBackKeyFirst) {
    auto* review = ShowOpened<PopupReview>(E_Resource::PopupReview);
    auto* language = ShowOpened<PopupLanguage>(E_Resource::PopupLanguage);
    EXPECT_EQ(popups().currentPopup(), language);
    // The popup shown last is the later sibling, and it is the current one that the back key
    // closes. Once it is gone, the one beneath becomes current again.
    EXPECT_GT(language->transform()->GetSiblingIndex(), review->transform()->GetSiblingIndex());

    driver.PressBack();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(popups().IsShow(E_Resource::PopupLanguage));
    EXPECT_TRUE(popups().IsShow(E_Resource::PopupReview));
    EXPECT_EQ(popups().currentPopup(), review);

    driver.PressBack();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(popups().IsShow(E_Resource::PopupReview));
    EXPECT_EQ(popups().currentPopup(), nullptr);
}

TEST_F(Framework, TheBackKeyWaitsWhilePopupsAnimateAndFallsThroughWithNone) {
    int placeKeys = 0;
    // The place has to match the one the handler is registered for, or the key would not reach it.
    ContainerRouting::Instance()->ePlace = E_Place::GAME;
    ContainerRouting::Instance()->SetPlaceBackKey(E_Place::GAME, [&placeKeys] { ++placeKeys; });
    driver.PressBack();
    EXPECT_EQ(placeKeys, 1) << "no popup: the place answers";

    popups().Show(E_Resource::PopupReview);
    // Pressed with no full animation time stepped since Show, while the popup is still opening.
    // The key is swallowed: it neither closes the popup nor falls through to the place.
    driver.PressBack();
    EXPECT_TRUE(popups().IsShow(E_Resource::PopupReview)) << "the cover holds the key while the popup opens";
    EXPECT_EQ(placeKeys, 1);
    test.StepSeconds(ANIMATION_SECONDS);
    driver.PressBack();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(popups().IsShow(E_Resource::PopupReview));
    EXPECT_EQ(placeKeys, 1) << "the popup took the key";
}

TEST_F(Framework, HideDuringClosingDoesNothing) {
    auto* review = ShowOpened<PopupReview>(E_Resource::PopupReview);
    int hides = 0;
    review->delegateOnHide = [&hides] { ++hides; };
    popups().Hide(E_Resource::PopupReview);
    test.StepSeconds(0.1);
    const float closing = AnimationPlayer::GetAnimatorTime(review->animatorRoot.Get());
    ASSERT_GT(closing, 0.05f);
    // Asks again both through the manager and on the popup itself, as the two ways in must each
    // ignore a popup that is closing.
    popups().Hide(E_Resource::PopupReview);
    review->Hide();
    test.StepFrames(1);
    // A replayed close would stand near 0 here; a larger time means the first one simply went on.
    // The delegate therefore runs once for three requests.
    EXPECT_GT(AnimationPlayer::GetAnimatorTime(review->animatorRoot.Get()), closing) << "not replayed";
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(popups().IsShow(E_Resource::PopupReview));
    EXPECT_EQ(hides, 1);
    popups().Hide(E_Resource::PopupReview);
    // The shop popup was never shown in this test, so this covers a key without a popup, next to
    // the hidden one above.
    popups().Hide(E_Resource::PopupShop);
    EXPECT_EQ(hides, 1) << "hiding a hidden or never-made key does nothing";
}

TEST_F(Framework, APopupWithoutAnimatorOpensAndClosesAFrameAfterTheRequest) {
    auto* probe = popups().Show<ProbePopup>(PROBE);
    ASSERT_NE(probe, nullptr);
    bool shown = false;
    bool hidden = false;
    // Setting the delegates after Show is early enough, because even without an animator the
    // opening ends a frame later.
    probe->delegateOnShow = [&shown] { shown = true; };
    probe->delegateOnHide = [&hidden] { hidden = true; };
    EXPECT_TRUE(cover().IsShowInHierarchy());
    EXPECT_FALSE(shown);
    test.StepFrames(1);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(cover().IsShowInHierarchy());

    probe->Hide();
    // Between the request and the next frame the object is still active though IsHide already says
    // true, so the two must not be used as one state.
    EXPECT_TRUE(probe->gameObject()->activeSelf());
    EXPECT_TRUE(probe->IsHide()) << "closing already counts as hidden";
    test.StepFrames(1);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(probe->gameObject()->activeSelf());
    EXPECT_FALSE(cover().IsShowInHierarchy());
}

TEST_F(Framework, NextPopupShowsAsTheFirstFinishesHidingBeforeItGoes) {
    auto* first = popups().Show<ProbePopup>(PROBE);
    // Get makes the popup if needed but does not show it, so it can be linked before its turn
    // comes.
    auto* second = popups().Get<ProbePopup>(OTHER_PROBE);
    test.StepFrames(1);
    first->nextPopup = second;
    bool firstActiveWhenNextShown = false;
    // Looks at the first popup at the very moment the second is shown. It must still be active
    // then, so the handover leaves no moment without a popup.
    second->onShowCalled = [&] { firstActiveWhenNextShown = first->gameObject()->activeSelf(); };
    first->Hide();
    test.StepFrames(1);
    EXPECT_TRUE(firstActiveWhenNextShown);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->bNowShow);
    EXPECT_EQ(popups().currentPopup(), second);
}

TEST_F(Framework, HideAllAndHideImmediatelySkipTheCloseAnimation) {
    auto* review = ShowOpened<PopupReview>(E_Resource::PopupReview);
    // No time is stepped after this, so HideAll meets one popup fully open and one still opening.
    popups().Show(E_Resource::PopupLanguage);
    popups().HideAll();
    EXPECT_FALSE(popups().IsShow(E_Resource::PopupReview));
    EXPECT_FALSE(popups().IsShow(E_Resource::PopupLanguage));
    EXPECT_FALSE(cover().IsShowInHierarchy()) << "an animation cut short lowers its reason";
    // Gives the cut animation time to reach its old end, where a leftover finish step could bring
    // a popup back.
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(review->gameObject()->activeSelf()) << "the cut open animation does not reopen it";

    // Preloading makes the popup and enters it in the manager's map but leaves it hidden.
    popups().PreloadAsync(E_Resource::PopupCommon);
    EXPECT_NE(popups().popups().count(E_Resource::PopupCommon), 0u);
    EXPECT_FALSE(popups().IsShow(E_Resource::PopupCommon));
}

TEST_F(Framework, APopupDestroyedAfterUseLeavesTheManager) {
    auto* probe = popups().Show<ProbePopup>(PROBE);
    test.StepFrames(1);
    probe->destroyAfterUse = true;
    probe->HideImmediately();
    // The entry is gone from the map one frame after hiding.
    test.StepFrames(1);
    EXPECT_EQ(popups().popups().count(PROBE), 0u);
    auto* fresh = popups().Show<ProbePopup>(PROBE);
    EXPECT_NE(fresh, nullptr);
    // The flag tells the copies apart: it was set on the old one. Comparing addresses would prove
    // nothing, since a new object may get the freed address.
    EXPECT_FALSE(fresh->destroyAfterUse) << "a new copy is made";
}

} // namespace
