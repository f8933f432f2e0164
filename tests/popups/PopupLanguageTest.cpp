/*
 * Covers the language choice and the review question. Language tests start from a device locale or
 * tap a language button, then check the mark, the stored number, and the texts and fonts on
 * screen, including those of a popup opened earlier. Review tests replace the shell with one that
 * records its arguments, so a store page can be asked for without starting a browser.
 */
#include "popups/PopupLanguage.h"
#include "PopupFixture.h"
#include "engine/platform/Shell.h"
#include "engine/ui/Button.h"
#include "frame/GameSettings.h"
#include "platform/ShellProvider.h"
#include "popups/PopupCommon.h"
#include "popups/PopupReview.h"

#include <memory>

namespace {

using eng::SystemLanguage;

using Language = popup_test::PopupFixture;

// Returns the index of the active mark, or -1 if none is active. A second active mark records a
// failure, but the loop goes on and returns the last one.
int ShownMark(const PopupLanguage& popup_) {
    int shown = -1;
    for (int i = 0; i < PopupLanguage::LANGUAGE_COUNT; ++i) {
        if (popup_.arrImageSelect[static_cast<std::size_t>(i)]->activeSelf()) {
            EXPECT_EQ(shown, -1) << "one mark at a time";
            shown = i;
        }
    }
    return shown;
}

TEST_F(Language, TheMarkSitsOnTheDeviceLanguageAndOnEnglishForOthers) {
    // Italian has no button of its own, so it falls back to English at index 0; German and Thai
    // get their own marks at 7 and 5.
    const std::pair<const char*, int> cases[] = {{"de_DE.UTF-8", 7}, {"it_IT.UTF-8", 0}, {"th_TH.UTF-8", 5}};
    for (const auto& [locale, mark] : cases) {
        FirstStart(locale);
        auto* popup = ShowOpened<PopupLanguage>(E_Resource::PopupLanguage);
        EXPECT_EQ(ShownMark(*popup), mark) << locale;
        // Skips the close animation so the next round shows the popup afresh with its own locale.
        popups().HideImmediately(E_Resource::PopupLanguage);
    }
}

TEST_F(Language, AChoiceRelabelsTheScreenAtOnceAndThePopupStaysOpen) {
    // Opened first and left open beneath the language popup, so it shows whether texts already on
    // screen follow the choice.
    PopupCommon* question = ShowOpened<PopupCommon>(E_Resource::PopupCommon);
    question->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::CANCEL_OK, nullptr, nullptr, nullptr)
        ->SetTextID(Table_stringtableRow::QUIT_QUESTION);
    auto* popup = ShowOpened<PopupLanguage>(E_Resource::PopupLanguage);
    auto* title = popup->gameObject()->transform()->Find("Frame/Ribbon/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject()->GetComponent<LocalizationText>()->text(), "Language");

    ASSERT_TRUE(driver.Tap(popup->arrButtonLanguage[1].Get()));
    EXPECT_TRUE(popups().IsShow(E_Resource::PopupLanguage));
    EXPECT_EQ(ShownMark(*popup), 1);
    // What is stored is the SystemLanguage number, not the index of the tapped button.
    EXPECT_EQ(StoredLanguage(), static_cast<int>(SystemLanguage::Korean));
    EXPECT_EQ(title->gameObject()->GetComponent<LocalizationText>()->text(), "언어");
    EXPECT_EQ(question->descText->text(), "게임을 종료할까요?");
    EXPECT_EQ(Caption(question->buttonCancel()), "취소");
    EXPECT_EQ(question->descText->font(), fonts().arrFont[1]) << "fonts follow";
    EXPECT_EQ(Caption(popup->arrButtonLanguage[5].Get()), "ไทย") << "names stay in their own language";

    ASSERT_TRUE(driver.Tap(popup->arrButtonLanguage[5].Get()));
    EXPECT_EQ(question->descText->text(), "ต้องการออกจากเกมใช่ไหม");
    // Compared with the current font, as Thai does not take the Korean one from the bound list.
    EXPECT_EQ(question->descText->font(), fonts().currentFont);
    EXPECT_NE(fonts().currentFont, fonts().arrFont[1]) << "Thai takes a system font";

    ASSERT_TRUE(driver.Tap(popup->buttonClose.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(popups().IsShow(E_Resource::PopupLanguage));
    EXPECT_TRUE(popups().IsShow(E_Resource::PopupCommon));
}

TEST_F(Language, ChoosingTheCurrentLanguageReappliesItsFonts) {
    auto* popup = ShowOpened<PopupLanguage>(E_Resource::PopupLanguage);
    int refreshes = 0;
    // Added after the popup has opened, so opening it is not counted. The callback holds a
    // reference to a local variable and is removed before that goes out of scope.
    const int listener = fonts().AddFontListener([&refreshes] { ++refreshes; });
    ASSERT_TRUE(driver.Tap(popup->arrButtonLanguage[0].Get()));
    // 42 lies outside the button indexes. The call still refreshes the fonts, so it and the tap
    // together give 2, and the mark stays at 0.
    popup->OnClickLanguage(42);
    fonts().RemoveFontListener(listener);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(ShownMark(*popup), 0);
}

// Sets the package id and installs a shell that stores each argument list in launched and reports
// success, so nothing is really started.
class Review : public popup_test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        GameSettings::Instance()->Set(PopupReview::PACKAGE_ID_SETTING, "com.glintra.test");
        platform::ShellProvider::Use(
            std::make_unique<eng::Shell>([this](const std::vector<std::string>& args_) {
                launched.push_back(args_);
                return true;
            }));
    }
    void TearDown() override {
        // The installed shell's callback points to this fixture, so it is taken out before the
        // fixture goes away.
        platform::ShellProvider::Use(nullptr);
        PopupFixture::TearDown();
    }
    std::vector<std::vector<std::string>> launched;
};

TEST_F(Review, RateNowOpensTheStorePageAndCloses) {
    auto* popup = ShowOpened<PopupReview>(E_Resource::PopupReview);
    ASSERT_TRUE(driver.Tap(popup->buttonGoMarket.Get()));
    test.StepSeconds(ANIMATION_SECONDS);
    EXPECT_FALSE(popups().IsShow(E_Resource::PopupReview));
    ASSERT_EQ(launched.size(), 1u);
    // The address is the last argument. It must carry the package id from SetUp, in the form the
    // shell makes for a browser.
    EXPECT_EQ(launched[0].back(), *eng::Shell::BrowserAddress("market://details?id=com.glintra.test"));
}

TEST_F(Review, NoThanksAndTheBackKeyOnlyClose) {
    for (const bool byBackKey : {false, true}) {
        auto* popup = ShowOpened<PopupReview>(E_Resource::PopupReview);
        if (byBackKey) {
            driver.PressBack();
        } else {
            ASSERT_TRUE(driver.Tap(popup->buttonNoThanks.Get()));
        }
        test.StepSeconds(ANIMATION_SECONDS);
        EXPECT_FALSE(popups().IsShow(E_Resource::PopupReview));
    }
    // Checked after both rounds, so neither way of closing may have opened the store.
    EXPECT_TRUE(launched.empty());
}

} // namespace
