/*
 * Builds the tutorial's object tree in code and fills in the references of the TutorialManager it
 * creates. Build makes the canvas and a root that carries the manager, then hangs the dim, the
 * highlight holder and the overlay under that root. BuildPointer and BuildExplanation each make
 * one half of the overlay and store its parts straight into the manager. No state is kept here, so
 * the manager is the one place that knows the finished tree.
 */
#include "game/TutorialManagerView.h"

#include "data/Table_stringtableRow.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "game/HighlightManager.h"
#include "game/TutorialManager.h"
#include "popups/PopupKit.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {

using Row = Table_stringtableRow;
using art::Theme;

// Three times the design size each way, so the dim still covers a screen whose shape differs from
// the design one.
constexpr eng::Vector2 SCREEN{GameConfig::DESIRED_WIDTH * 3.0f, GameConfig::DESIRED_HEIGHT * 3.0f};
constexpr eng::Vector2 TEXT_PLATE{560.0f, 120.0f};
constexpr eng::Vector2 FRAME{620.0f, 380.0f};
// Sized to fit the frame: 550 of 620 leaves 35 on each side, and 210 high at PANEL_Y reaches from
// -55 to 155, which is 35 below the frame's top edge at 190 and leaves the lower part for the
// close button.
constexpr eng::Vector2 TEXT_BOX{550.0f, 210.0f};
/// The panels sit over the close button.
constexpr float PANEL_Y = 50.0f;
constexpr float HAND = 140.0f;

/// The hand taps in a loop, so the pointer reads as "tap here".
void AddTapLoop(eng::SceneObject* hand_) {
    auto controller = std::make_shared<eng::AnimatorController>();
    // The first and last keys are equal, so the loop restarts without a jump. Halfway, at 0.45 s,
    // the hand reaches its parent's origin and shrinks to 0.9, which reads as the press; the rest
    // of the time it is drawn back to the lower right.
    controller->AddState("tutorial_pointer", eng::AnimationClipBuilder("tutorial_pointer")
                                                 .Length(0.9f)
                                                 .Loop()
                                                 .LocalPosition("", {{0.0f, {26.0f, -30.0f, 0.0f}},
                                                                     {0.45f, {0.0f, 0.0f, 0.0f}},
                                                                     {0.9f, {26.0f, -30.0f, 0.0f}}})
                                                 .Scale("", {{0.0f, 1.0f}, {0.45f, 0.9f}, {0.9f, 1.0f}})
                                                 .Build());
    hand_->AddComponent<eng::Animator>()->SetController(controller);
}

void BuildPointer(TutorialManager& tutorial_, eng::Transform* parent_) {
    // A node without size is just a point: placing it moves the ring, the hand and the text plate
    // together. They are added in that order, so the hand lies over the ring.
    eng::SceneObject* pointer = UiFactory::Node("ButtonType", parent_, {0, 0}, {0, 0});
    eng::Image* ring = UiFactory::Picture("Button", pointer->transform(),
                                          art::Icons::Get(art::E_Icon::SelectionFrame), {0, 0}, {200, 200});
    // The ring picture is also the button's graphic, so its 200 by 200 area is what the player can
    // tap.
    tutorial_.button = UiFactory::MakeButton(ring->gameObject(), ring);
    // The fingertip is the hand's pivot; it sits on the pointer's point.
    eng::SceneObject* holder = UiFactory::Node("Hand", pointer->transform(), {0, 0}, {0, 0});
    // The hand covers part of the ring, so it must let presses through or it would take the tap
    // meant for the button.
    UiFactory::Picture("Icon", holder->transform(), art::Icons::Get(art::E_Icon::Hand), {0, 0}, {HAND, HAND})
        ->raycastTarget = false;
    // The loop goes on the holder, not on the icon, because the clip writes position and scale;
    // the icon keeps its own placement inside the holder.
    AddTapLoop(holder);
    eng::Image* plate =
        UiFactory::Picture("Text", pointer->transform(), art::UiSprites::Panel(), {0, 0}, TEXT_PLATE);
    // Like the hand, the plate must not catch presses, as it starts at the same point as the ring.
    plate->raycastTarget = false;
    tutorial_.transButtonText = plate->transform();
    // Text id 0 stands in until a pointer tutorial is shown, since ShowPointer is given the id of
    // its text. The label is 520 by 96, which keeps it 20 from the plate's sides and 12 from its
    // top and bottom.
    tutorial_.textButtonType =
        PopupKit::Label("Label", plate->transform(), 0, Theme::FONT_BODY, Theme::TEXT_DARK, {0, 2},
                        {TEXT_PLATE.x - 40, TEXT_PLATE.y - 24});
    tutorial_.goButtonType = pointer;
}

// Makes a panel with a single text that fills it. The explanation panels share one spot in the
// frame, so two active at once would overlap.
eng::SceneObject* BuildPanel(const std::string& strName_, eng::Transform* frame_, int nTextId_) {
    eng::SceneObject* panel = UiFactory::Node(strName_, frame_, {0, PANEL_Y}, TEXT_BOX);
    PopupKit::Label("Text", panel->transform(), nTextId_, Theme::FONT_BODY, Theme::TEXT_DARK, {0, 0},
                    TEXT_BOX);
    return panel;
}

eng::SceneObject* BuildIngamePanel(eng::Transform* frame_) {
    eng::SceneObject* panel = UiFactory::Node("Ingame", frame_, {0, PANEL_Y}, TEXT_BOX);
    // The box runs from -105 to 105. This text is 130 high around 40, so it covers -25 to 105 and
    // leaves the lower strip for the warning.
    PopupKit::Label("Text", panel->transform(), Row::TUTORIAL_INGAME, Theme::FONT_BODY, Theme::TEXT_DARK,
                    {0, 40}, {TEXT_BOX.x, TEXT_BOX.y - 80});
    // Centred at -105 + 34 = -71 and 60 high, the warning covers -101 to -41, which leaves a gap
    // of 16 under the main text.
    PopupKit::Label("Careful", panel->transform(), Row::TUTORIAL_INGAME_CAREFUL, Theme::FONT_SMALL,
                    Theme::WARNING, {0, -TEXT_BOX.y * 0.5f + 34}, {TEXT_BOX.x, 60});
    return panel;
}

// Builds the frame with its three panels and one close button that they share. The button is a
// child of the frame, not of a panel, so it stays whichever panel is active.
void BuildExplanation(TutorialManager& tutorial_, eng::Transform* parent_) {
    eng::SceneObject* explain = UiFactory::Node("ExplainType", parent_, {0, 0}, FRAME);
    eng::Transform* frame = PopupKit::Frame("Frame", explain->transform(), {0, 0}, FRAME)->transform();
    tutorial_.goIngame = BuildIngamePanel(frame);
    tutorial_.goCompletePixel = BuildPanel("CompletePixel", frame, Row::TUTORIAL_COMPLETE_PIXEL);
    tutorial_.goSkin = BuildPanel("Skin", frame, Row::TUTORIAL_SKIN);
    // The button's centre is measured from the frame's lower edge: -190 + 76 = -114, below the
    // panels' lower edge at -55.
    tutorial_.buttonClose = PopupKit::Button("ButtonClose", frame, art::E_Button::Primary, Row::GOT_IT,
                                             {0, -FRAME.y * 0.5f + 76}, {300, Theme::BUTTON_HEIGHT})
                                .button;
    tutorial_.goExplainType = explain;
}

/// Lifted interface objects go under the canvas holder, over the dim and under the pointer and panels;
/// they are shown, not pressed (the pointer takes the tap). World objects go under a holder of their own.
HighlightManager* BuildHighlight(eng::Transform* canvas_, eng::Transform* parent_) {
    eng::SceneObject* canvasHolder = UiFactory::Node("Highlight", canvas_, {0, 0}, {0, 0});
    // Set on the group, this covers whatever is put under the holder, so lifted objects need no
    // change to their own raycast settings.
    canvasHolder->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    auto* highlight = canvasHolder->AddComponent<HighlightManager>();
    highlight->transCanvas = canvasHolder->transform();
    highlight->transWorld = eng::SceneObject::Create("HighlightWorld", parent_)->transform();
    return highlight;
}

} // namespace

TutorialManager* TutorialManagerView::Build(eng::Transform* parent_) {
    eng::Canvas* canvas = UiFactory::Canvas("TutorialCanvas", SORTING_ORDER, parent_);
    eng::SceneObject* root = UiFactory::Node("Tutorial", canvas->transform(), {0, 0}, {0, 0});
    auto* tutorial = root->AddComponent<TutorialManager>();
    // The dim takes every press beneath the tutorial.
    tutorial->goDim =
        UiFactory::Picture("Dim", root->transform(), art::UiSprites::PlainRect(), {0, 0}, SCREEN, Theme::DIM)
            ->gameObject();
    // Must stay between the dim and the overlay: siblings are drawn in order, so this is what puts
    // lifted objects above the one and below the other.
    BuildHighlight(root->transform(), parent_);
    eng::SceneObject* overlay = UiFactory::Node("Overlay", root->transform(), {0, 0}, {0, 0});
    BuildPointer(*tutorial, overlay->transform());
    BuildExplanation(*tutorial, overlay->transform());
    // The overlay holds only the pointer and the explanation. The dim is its sibling, so it has a
    // reference of its own and must be switched separately.
    tutorial->goOverlay = overlay;
    return tutorial;
}
