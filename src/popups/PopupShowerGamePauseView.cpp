/*
 * Builds the bonus pause popup's objects in a lambda handed to ObjectTemplate::Of and returns the
 * popup component. The component is added before the frame's content because the resume button is
 * stored in its buttonResume field, the one PopupShowerGamePause::NexoAwake attaches its listener
 * to.
 */
#include "popups/PopupShowerGamePauseView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "popups/PopupKit.h"
#include "popups/PopupShowerGamePause.h"
#include "ui/art/Theme.h"

namespace {

constexpr eng::Vector2 kShowerPauseFrame{580, 460};
constexpr eng::Vector2 kShowerPauseButton{360, art::Theme::BUTTON_HEIGHT};

} // namespace

ObjectTemplate PopupShowerGamePauseView::Template() {
    return ObjectTemplate::Of<PopupShowerGamePause>("PopupShowerGamePause", [](eng::Transform* parent_) {
        using Row = Table_stringtableRow;
        eng::SceneObject* root = PopupKit::Root("PopupShowerGamePause", parent_, "Frame");
        auto* popup = root->AddComponent<PopupShowerGamePause>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame =
            PopupKit::Frame("Frame", root->transform(), {0, 0}, kShowerPauseFrame)->transform();
        PopupKit::Title(frame, kShowerPauseFrame, Row::PAUSE_TITLE);
        PopupKit::Icon("Pause", frame, art::E_Icon::Pause, {0, 90}, 96);
        PopupKit::Label("Goal", frame, Row::BONUS_GOAL, art::Theme::FONT_BODY, art::Theme::TEXT_DARK,
                        {0, -10}, {500, 90});
        // PopupKit::Button returns the button together with its label. Only the button is kept,
        // since the popup has no field for the label.
        popup->buttonResume = PopupKit::Button("ButtonResume", frame, art::E_Button::Primary, Row::RESUME,
                                               {0, -140}, kShowerPauseButton)
                                  .button;
        return popup;
    });
}
