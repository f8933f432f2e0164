/*
 * Builds the pause popup's tree with one wide resume button, then has the retry base's view add
 * home and retry, as the fail popup does.
 */
#include "popups/PopupGamePauseView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "popups/PopupGamePause.h"
#include "popups/PopupKit.h"
#include "popups/PopupRetryBaseView.h"
#include "ui/art/Theme.h"

namespace {

constexpr eng::Vector2 kPauseFrame{620, 560};
constexpr eng::Vector2 kResume{420, 120};
constexpr float kButtonWidth = 260.0f;
constexpr float kPauseButtonRow = -150.0f;

} // namespace

ObjectTemplate PopupGamePauseView::Template() {
    return ObjectTemplate::Of<PopupGamePause>("PopupGamePause", [](eng::Transform* parent_) {
        using Row = Table_stringtableRow;
        // "Frame" must equal the name passed to PopupKit::Frame, because the show and hide clips
        // find the panel by it.
        eng::SceneObject* root = PopupKit::Root("PopupGamePause", parent_, "Frame");
        auto* popup = root->AddComponent<PopupGamePause>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame = PopupKit::Frame("Frame", root->transform(), {0, 0}, kPauseFrame)->transform();
        PopupKit::Title(frame, kPauseFrame, Row::PAUSE_TITLE);
        // Only the button is kept, as its caption is fixed by the string id. It covers 0 to 120 in
        // height, above the row at -150.
        popup->buttonResume =
            PopupKit::Button("ButtonResume", frame, art::E_Button::Positive, Row::RESUME, {0, 60}, kResume)
                .button;
        PopupRetryBaseView::BuildHomeAndRetry(*popup, frame, kPauseButtonRow, kButtonWidth);
        return popup;
    });
}
