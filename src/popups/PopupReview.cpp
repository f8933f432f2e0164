/*
 * Closes the rating popup on either button, and first asks the platform shell for the store page
 * when the player agrees to rate.
 */
#include "popups/PopupReview.h"

#include "engine/ui/Button.h"
#include "frame/BindRef.h"
#include "frame/GameSettings.h"
#include "platform/ShellProvider.h"

void PopupReview::NexoAwake() {
    buttonNoThanks->AddListener(BindRef(this, &PopupReview::OnClickNoThanks));
    buttonGoMarket->AddListener(BindRef(this, &PopupReview::OnClickGoMarket));
}

std::string PopupReview::StorePageAddress() {
    return "market://details?id=" + GameSettings::Instance()->GetString(PACKAGE_ID_SETTING);
}

void PopupReview::OnClickNoThanks() {
    Hide();
}

void PopupReview::OnClickGoMarket() {
    (void)platform::ShellProvider::Current().OpenURL(StorePageAddress());
    // The popup closes whether or not the page could be opened.
    Hide();
}
