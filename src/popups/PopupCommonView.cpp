/*
 * Builds the message box's object tree: a small and a large frame made by the same routine, plus
 * one message label shared by both. BuildFrame writes the buttons and captions it makes through
 * references into the popup's own fields, so the two calls differ only in name, layout and target
 * fields. The component is added to the root before the frames are built, because its fields are
 * where the results go.
 */
#include "popups/PopupCommonView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "popups/PopupCommon.h"
#include "popups/PopupKit.h"
#include "ui/LocalizationText.h"
#include "ui/art/Theme.h"

namespace {

constexpr eng::Vector2 kSingleButton{320, art::Theme::BUTTON_HEIGHT};
constexpr eng::Vector2 kPairButton{240, art::Theme::BUTTON_HEIGHT};
// Centres at -135 and 135 with a width of 240 put the inner edges at -15 and 15, a gap of 30. The
// outer edges at 255 stay inside the small frame's half width of 300.
constexpr float kPairOffset = 135.0f;

/// One frame's buttons, wired into the popup's fields of that frame.
struct FrameParts {
    // Filled by position from the braced lists in Template, so the order here and there must
    // agree; two swapped fields of the same type would still compile.
    eng::Ref<eng::SceneObject>& frame;
    eng::Ref<eng::Button>& close;
    eng::Ref<eng::Button>& one;
    eng::Ref<LocalizationText>& textOne;
    eng::Ref<eng::Button>& cancel;
    eng::Ref<LocalizationText>& textCancel;
    eng::Ref<eng::Button>& apply;
    eng::Ref<LocalizationText>& textApply;
};

void BuildFrame(const char* strName_, eng::Transform* root_, const PopupCommon::Layout& layout_,
                FrameParts parts_) {
    eng::SceneObject* frame = PopupKit::Frame(strName_, root_, {0, 0}, layout_.frame);
    eng::Transform* into = frame->transform();
    parts_.frame = frame;
    parts_.close = PopupKit::CloseButton(into, layout_.frame);
    // The single button spans -160 to 160 and so overlaps both buttons of the pair, which share
    // its row. The two arrangements are alternatives and cannot be shown together.
    const PopupKit::LabelledButton one =
        PopupKit::Button("ButtonOne", into, art::E_Button::Primary, 0, {0, layout_.buttonRow}, kSingleButton);
    const PopupKit::LabelledButton cancel = PopupKit::Button(
        "ButtonCancel", into, art::E_Button::Secondary, 0, {-kPairOffset, layout_.buttonRow}, kPairButton);
    const PopupKit::LabelledButton apply = PopupKit::Button("ButtonApply", into, art::E_Button::Primary, 0,
                                                            {kPairOffset, layout_.buttonRow}, kPairButton);
    parts_.one = one.button;
    parts_.textOne = one.text;
    parts_.cancel = cancel.button;
    parts_.textCancel = cancel.text;
    parts_.apply = apply.button;
    parts_.textApply = apply.text;
}

} // namespace

ObjectTemplate PopupCommonView::Template() {
    return ObjectTemplate::Of<PopupCommon>("PopupCommon", [](eng::Transform* parent_) {
        // These names are what the show and hide clips scale, so they must match the names passed
        // to BuildFrame below.
        eng::SceneObject* root = PopupKit::Root("PopupCommon", parent_, "SmallObject,LargeObject");
        auto* popup = root->AddComponent<PopupCommon>();
        PopupKit::UseAnimator(*popup, *root);
        BuildFrame("SmallObject", root->transform(), PopupCommon::SMALL_LAYOUT,
                   {popup->smallObject, popup->buttonSmallX, popup->buttonSmallOne, popup->textSmallOne,
                    popup->buttonSmallCancel, popup->textSmallCancel, popup->buttonSmallApply,
                    popup->textSmallApply});
        BuildFrame("LargeObject", root->transform(), PopupCommon::LARGE_LAYOUT,
                   {popup->largeObject, popup->buttonLargeX, popup->buttonLargeOne, popup->textLargeOne,
                    popup->buttonLargeCancel, popup->textLargeCancel, popup->buttonLargeApply,
                    popup->textLargeApply});
        popup->descText = PopupKit::Label(
            "DescText", popup->smallObject->transform(), 0, art::Theme::FONT_BODY, art::Theme::TEXT_DARK,
            PopupCommon::SMALL_LAYOUT.messageCentre, PopupCommon::SMALL_LAYOUT.messageSize);
        // Leaves the small frame showing, in step with the popup's initial size of SMALL and with
        // the label placed there.
        popup->largeObject->SetActive(false);
        return popup;
    });
}
