/*
 * Builds the review popup from top to bottom: an arc of five stars, the question, a line of thanks
 * and a row with the two answers. Positions are measured from the frame's centre. The two buttons
 * are stored on the component, which binds their clicks in NexoAwake.
 */
#include "popups/PopupReviewView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "popups/PopupKit.h"
#include "popups/PopupReview.h"
#include "ui/art/Theme.h"

namespace {

constexpr eng::Vector2 kReviewFrame{620, 680};
constexpr eng::Vector2 kReviewButton{260, art::Theme::BUTTON_HEIGHT};
constexpr float kReviewButtonRow = -236.0f;

} // namespace

ObjectTemplate PopupReviewView::Template() {
    return ObjectTemplate::Of<PopupReview>("PopupReview", [](eng::Transform* parent_) {
        using Row = Table_stringtableRow;
        eng::SceneObject* root = PopupKit::Root("PopupReview", parent_, "Frame");
        auto* popup = root->AddComponent<PopupReview>();
        PopupKit::UseAnimator(*popup, *root);
        eng::Transform* frame =
            PopupKit::Frame("Frame", root->transform(), {0, 0}, kReviewFrame)->transform();
        // Five stars, the middle one raised and larger.
        constexpr float kStep = 100.0f;
        // Size and height follow the distance from the middle star, x follows the index. Star 0 is
        // at distance 2: size 76 at (-200, 202). Star 1 has size 92 at (-100, 216), star 2 has
        // size 112 at (0, 230), and the right side mirrors the left.
        for (int i = 0; i < 5; ++i) {
            const int fromMiddle = i < 2 ? 2 - i : i - 2;
            const float size = fromMiddle == 0 ? 112.0f : (fromMiddle == 1 ? 92.0f : 76.0f);
            PopupKit::Icon(
                "Star" + std::to_string(i), frame, art::E_Icon::Star,
                {static_cast<float>(i - 2) * kStep, 230.0f - static_cast<float>(fromMiddle) * 14.0f}, size);
        }
        PopupKit::Label("Title", frame, Row::REVIEW_TITLE, art::Theme::FONT_HEADING, art::Theme::TEXT_DARK,
                        {0, 112}, {540, 96});
        // Covers 51 down to -139, just below the title, which covers 160 to 64.
        PopupKit::Label("Desc", frame, Row::REVIEW_DESC, art::Theme::FONT_BODY, art::Theme::TEXT_DARK,
                        {0, -44}, {540, 190});
        // The buttons' inner edges lie 12 either side of the centre, so their centres are at -142
        // and 142.
        popup->buttonNoThanks =
            PopupKit::Button("ButtonNoThanks", frame, art::E_Button::Secondary, Row::NO_THANKS,
                             {-kReviewButton.x * 0.5f - 12, kReviewButtonRow}, kReviewButton)
                .button;
        popup->buttonGoMarket =
            PopupKit::Button("ButtonGoMarket", frame, art::E_Button::Primary, Row::RATE_NOW,
                             {kReviewButton.x * 0.5f + 12, kReviewButtonRow}, kReviewButton)
                .button;
        return popup;
    });
}
