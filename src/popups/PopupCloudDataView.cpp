/*
 * Builds the cloud-save popup's object tree and hands the parts that change at run time to
 * PopupCloudData. Both panels are built into the same frame, and PopupCloudData::Initialize later
 * shows the one that fits. The popup component has to be added before the panels are built,
 * because the builders fill its references.
 */
#include "popups/PopupCloudDataView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "popups/PopupCloudData.h"
#include "popups/PopupKit.h"
#include "ui/LocalizationText.h"
#include "ui/art/Theme.h"

namespace {

using Row = Table_stringtableRow;
using art::Theme;

constexpr eng::Vector2 kCloudDataFrame{620, 660};
constexpr eng::Vector2 kLine{540, 56};
constexpr eng::Vector2 kSmallButton{250, Theme::BUTTON_HEIGHT};
constexpr eng::Vector2 kWideButton{440, Theme::BUTTON_HEIGHT};
// Shared by both panels, so the buttons keep their height when the panels switch.
constexpr float kCloudDataButtonRow = -220.0f;

eng::Transform* Panel(const std::string& strName_, eng::Transform* frame_) {
    return eng::SceneObject::Create(strName_, frame_)->transform();
}

// Fills the references that PopupCloudData uses for the signed-out state; the description needs
// none, as its text is fixed.
void BuildSignedOut(PopupCloudData& popup_, eng::Transform* frame_) {
    eng::Transform* panel = Panel("SignOut", frame_);
    popup_.goSingOut = panel->gameObject();
    PopupKit::Label("Desc", panel, Row::SIGN_IN_DESC, Theme::FONT_BODY, Theme::TEXT_DARK, {0, -20},
                    {540, 170});
    popup_.buttonFacebook = PopupKit::Button("ButtonFacebook", panel, art::E_Button::Primary,
                                             Row::SIGN_IN_FACEBOOK, {0, kCloudDataButtonRow}, kWideButton)
                                .button;
}

void BuildSignedIn(PopupCloudData& popup_, eng::Transform* frame_) {
    eng::Transform* panel = Panel("SignIn", frame_);
    popup_.goSignIn = panel->gameObject();
    PopupKit::Label("SignedInAs", panel, Row::SIGNED_IN_AS, Theme::FONT_SMALL, Theme::TEXT_DARK, {0, 40},
                    kLine);
    // Text id 0 leaves this label and the next without a table entry here. PopupCloudData sets
    // their content when it opens.
    popup_.textEmail =
        PopupKit::Label("Email", panel, 0, Theme::FONT_BODY, Theme::TEXT_DARK, {0, -16}, kLine);
    popup_.textLastSynced =
        PopupKit::Label("LastSynced", panel, 0, Theme::FONT_SMALL, Theme::TEXT_DARK, {0, -86}, kLine);
    // Half of 250 plus 12 puts the two buttons at x = -137 and 137. Measured from their centres,
    // that leaves a gap of 24 and a total width of 524, inside the 620 frame.
    popup_.buttonSave = PopupKit::Button("ButtonSave", panel, art::E_Button::Primary, Row::SAVE,
                                         {-kSmallButton.x * 0.5f - 12, kCloudDataButtonRow}, kSmallButton)
                            .button;
    popup_.buttonLoad = PopupKit::Button("ButtonLoad", panel, art::E_Button::Secondary, Row::LOAD,
                                         {kSmallButton.x * 0.5f + 12, kCloudDataButtonRow}, kSmallButton)
                            .button;
}

} // namespace

ObjectTemplate PopupCloudDataView::Template() {
    return ObjectTemplate::Of<PopupCloudData>("PopupCloudData", [](eng::Transform* parent_) {
        eng::SceneObject* root = PopupKit::Root("PopupCloudData", parent_, "Frame");
        auto* popup = root->AddComponent<PopupCloudData>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame =
            PopupKit::Frame("Frame", root->transform(), {0, 0}, kCloudDataFrame)->transform();
        PopupKit::Title(frame, kCloudDataFrame, Row::CLOUD_SAVE);
        popup->buttonClose = PopupKit::CloseButton(frame, kCloudDataFrame);
        PopupKit::Icon("Cloud", frame, art::E_Icon::Cloud, {0, 175}, 150);
        BuildSignedOut(*popup, frame);
        BuildSignedIn(*popup, frame);
        return popup;
    });
}
