/*
 * Raises and lowers reasons on the shared cover and checks that it stays up while at least one
 * reason holds it. A reason is raised at once or with a delayed picture, and lowered singly or all
 * together with HideAll. The tests step the scene's clock to see when the picture appears and when
 * its cells change colour.
 */
#include "PopupFixture.h"
#include "engine/ui/Image.h"

namespace {

using Cover = popup_test::PopupFixture;
using E_Type = CoverManager::E_Type;

// Exists for its type: cast to the same number as an E_Type value, it must still be a separate
// reason, so the number alone cannot identify one.
enum class OtherReason { WAIT = 0 };

// AD is raised twice but held once, so the count is 2 and a single Hide(AD) leaves CLEAR_GROUP
// holding the cover.
TEST_F(Cover, TwoReasonsHoldItUntilTheLastIsLowered) {
    cover().ShowImmediately(E_Type::AD, false);
    cover().ShowImmediately(E_Type::CLEAR_GROUP);
    cover().ShowImmediately(E_Type::AD);
    EXPECT_EQ(cover().reasonCount(), 2) << "a reason counts once";
    cover().Hide(E_Type::AD);
    EXPECT_TRUE(cover().IsShowInHierarchy());
    cover().Hide(E_Type::CLEAR_GROUP);
    EXPECT_FALSE(cover().IsShowInHierarchy());
}

TEST_F(Cover, LoweringAReasonThatDoesNotHoldItChangesNothing) {
    cover().ShowImmediately(E_Type::TUTORIAL);
    cover().Hide(E_Type::AD);
    // Another enumeration's value 9 is another reason.
    cover().Hide(static_cast<OtherReason>(static_cast<int>(E_Type::TUTORIAL)));
    EXPECT_TRUE(cover().IsShowInHierarchy());
    EXPECT_TRUE(cover().IsHeldBy(E_Type::TUTORIAL));
    cover().Hide(E_Type::TUTORIAL);
    // Lowering a reason that is already gone is harmless, so callers need not pair their calls
    // exactly.
    cover().Hide(E_Type::TUTORIAL);
    EXPECT_FALSE(cover().IsShowInHierarchy());
}

TEST_F(Cover, ItSwallowsTapsAndTheBackKey) {
    auto* popup = ShowOpened(E_Resource::PopupReview);
    cover().ShowImmediately(E_Type::IN_APP_PURCHASE);
    EXPECT_FALSE(driver.Tap("ContainerBindingList/CanvasCoverManager/Icon")) << "the plate is no button";
    driver.PressBack();
    // Waits out a whole close animation, so a popup that had wrongly taken the key would be
    // inactive by now.
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    cover().HideAll();
    driver.PressBack();
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(Cover, TheDelayedPictureShowsOnlyIfItsReasonStillHolds) {
    cover().ShowDelay(E_Type::FIREBASE_DATABASE, true, 0.5f);
    EXPECT_TRUE(cover().IsShowInHierarchy());
    EXPECT_FALSE(cover().goIcon->activeSelf());
    test.StepSeconds(0.4);
    EXPECT_FALSE(cover().goIcon->activeSelf());
    // The delay is 0.5 s: at 0.4 the picture is still off, at 0.6 it is on. The cover itself was
    // up from the start.
    test.StepSeconds(0.2);
    EXPECT_TRUE(cover().goIcon->activeSelf());
    cover().HideAll();

    cover().ShowDelay(E_Type::FACEBOOK_LOGIN, true, 0.5f);
    cover().ShowImmediately(E_Type::AD, false);
    cover().Hide(E_Type::FACEBOOK_LOGIN);
    // 0.7 s is past the delay. AD was raised without a picture and still holds the cover, so a
    // timer that looked just at the cover, not at its own reason, would turn the picture on here.
    test.StepSeconds(0.7);
    EXPECT_TRUE(cover().IsShowInHierarchy());
    EXPECT_FALSE(cover().goIcon->activeSelf()) << "the delayed reason was lowered in time";
}

TEST_F(Cover, TheNineCellsTakeNewColoursEveryHalfSecondWhileThePictureShows) {
    cover().ShowImmediately(E_Type::IN_APP_PURCHASE);
    auto colours = [] {
        std::vector<eng::Color> list;
        for (const auto& cell : cover().arrImage) {
            list.push_back(cell->color());
        }
        return list;
    };
    const std::vector<eng::Color> first = colours();
    for (const eng::Color& colour : first) {
        EXPECT_FLOAT_EQ(colour.a, 1.0f);
    }
    test.StepSeconds(0.3);
    EXPECT_EQ(colours(), first);
    // 0.3 s is inside the first half second and 0.6 s past it. The lists are compared whole, so
    // one changed cell is enough.
    test.StepSeconds(0.3);
    EXPECT_NE(colours(), first);
}

} // namespace
