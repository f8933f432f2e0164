#include "popups/PopupGamePauseView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "popups/PopupGamePause.h"
#include "popups/PopupKit.h"
#include "ui/art/Theme.h"

namespace {

constexpr eng::Vector2 kFrame{620, 560};
constexpr eng::Vector2 kResume{420, 120};
constexpr eng::Vector2 kButton{260, art::Theme::BUTTON_HEIGHT};
constexpr float kButtonRow = -150.0f;
constexpr float kColumn = kButton.x * 0.5f + 12;

} // namespace

ObjectTemplate PopupGamePauseView::Template() {
    return ObjectTemplate::Of<PopupGamePause>("PopupGamePause", [](eng::Transform* parent_) {
        using Row = Table_stringtableRow;
        eng::SceneObject* root = PopupKit::Root("PopupGamePause", parent_, "Frame");
        auto* popup = root->AddComponent<PopupGamePause>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame = PopupKit::Frame("Frame", root->transform(), {0, 0}, kFrame)->transform();
        PopupKit::Title(frame, kFrame, Row::PAUSE_TITLE);
        popup->buttonResume =
            PopupKit::Button("ButtonResume", frame, art::E_Button::Positive, Row::RESUME, {0, 60}, kResume)
                .button;
        popup->buttonHome = PopupKit::Button("ButtonHome", frame, art::E_Button::Secondary, Row::HOME,
                                             {-kColumn, kButtonRow}, kButton)
                                .button;
        popup->buttonRetry = PopupKit::Button("ButtonRetry", frame, art::E_Button::Warning, Row::RETRY,
                                              {kColumn, kButtonRow}, kButton)
                                 .button;
        return popup;
    });
}
