/*
 * Checks the two kinds of short message. Native dialogs run without a scene: a recording dialog is
 * put into the provider, gives a preset answer and keeps what it was asked to show. Toasts run in
 * the popup scene, where stepped time decides when they vanish.
 */
#include "PopupFixture.h"
#include "platform/DialogProvider.h"
#include "platform/RecordingNativeDialog.h"
#include "popups/DialogManager.h"
#include "popups/ToastMessage.h"

#include <memory>
#include <optional>

namespace {

using Toast = popup_test::PopupFixture;

TEST(Dialogs, TwoButtonsAnswerFalseForLeftTrueForRightAndNothingWhenDismissed) {
    auto owned = std::make_unique<platform::RecordingNativeDialog>();
    // Taken before the move below, which leaves owned empty; the tests set answers and read the
    // record through it.
    platform::RecordingNativeDialog& dialog = *owned;
    platform::DialogProvider::Use(std::move(owned));
    const std::pair<int, std::optional<bool>> cases[] = {{0, false}, {1, true}, {-1, std::nullopt}};
    for (const auto& [answer, expected] : cases) {
        dialog.SetAnswer(answer);
        // Starts empty in each round, so an answer of -1 shows as no callback at all. It is read
        // right after the call, which means the callback has to run inside it.
        std::optional<bool> got;
        DialogManager::Instance()->ShowTwoButton(
            "Title", "Keep playing?", [&got](bool right_) { got = right_; }, "Stay", "Leave");
        EXPECT_EQ(got, expected) << "answer " << answer;
    }
    ASSERT_EQ(dialog.shown().size(), 3u);
    EXPECT_EQ(dialog.shown()[0].strTitle, "Title");
    EXPECT_EQ(dialog.shown()[0].listButton, (std::vector<std::string>{"Stay", "Leave"}));

    dialog.SetAnswer(0);
    int ones = 0;
    DialogManager::Instance()->ShowOneButton(
        "Saved", [&ones] { ++ones; }, "OK");
    EXPECT_EQ(ones, 1);
    EXPECT_EQ(dialog.shown().back().strTitle, "");
    // The provider is global, so the recording dialog is taken out before other tests run.
    platform::DialogProvider::Use(nullptr);
}

TEST_F(Toast, AToastShowsAtTheBottomForTwoSecondsAndANewOneStartsAgain) {
    ToastMessage& toast = *ToastMessage::Instance();
    toast.ShowToast("Saved");
    EXPECT_TRUE(toast.IsShowing());
    EXPECT_EQ(toast.textToast->text(), "Saved");
    EXPECT_LT(toast.goPlate->transform()->localPosition().y, -400.0f);
    test.StepSeconds(1.5);
    toast.ShowToast("Loaded");
    // The second toast began at 1.5 s and lasts until 3.5 s. At 3.0 s the first one's time would
    // be over; at 3.6 s both are.
    test.StepSeconds(1.5);
    EXPECT_TRUE(toast.IsShowing()) << "the second toast has its own two seconds";
    EXPECT_EQ(toast.textToast->text(), "Loaded");
    test.StepSeconds(0.6);
    EXPECT_FALSE(toast.IsShowing());
}

} // namespace
