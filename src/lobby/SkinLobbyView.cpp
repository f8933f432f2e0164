/*
 * Assembles the skin screen's objects in code and hands the references to SkinLobby and
 * SkinLobbyThumb, which work with them afterwards. Build makes the title, the empty cell holder,
 * the hint and the preview in that order, so later parts are drawn over earlier ones. It makes no
 * cells itself: it stores a template whose callback runs BuildThumb under the parent it is given.
 * Names and icons start empty, and the chosen mark and the preview start hidden.
 */
#include "lobby/SkinLobbyView.h"

#include "data/Table_stringtableRow.h"
#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "lobby/AnimEventSkinEffect.h"
#include "lobby/LobbyAnimation.h"
#include "lobby/SkinLobby.h"
#include "lobby/SkinLobbyThumb.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {

using Row = Table_stringtableRow;
using art::Theme;

constexpr eng::Vector2 CELL{SkinLobbyView::CELL_WIDTH, SkinLobbyView::CELL_HEIGHT};
constexpr float SKIN_TITLE_Y = 520.0f;
constexpr float ICON_Y = 16.0f;
constexpr float ICON_SIZE = 104.0f;
// The centre of the cell's foot, 26 above its bottom edge: -160 / 2 + 26 = -54. The name and the
// purchase button share this place, since the cell shows one or the other by ownership.
constexpr float FOOT_Y = -CELL.y * 0.5f + 26.0f;
// With rows from 380 down in steps of 170, a third row is centred at 40 and ends at -40, which is
// also the top of the hint plate (-82 + 42). A fourth row would run under the hint.
constexpr float HINT_Y = -82.0f;
constexpr float PREVIEW_Y = -320.0f;
constexpr eng::Vector2 PREVIEW_PANEL{660.0f, 330.0f};
constexpr float PREVIEW_BUTTON = 140.0f;
constexpr float PREVIEW_SPACE = 156.0f;

// Puts the price button over the cell's foot, the coin left of its centre and the price right of
// it. Both are children of the button, so they show and hide with it when ownership changes.
void BuildPurchase(SkinLobbyThumb& cell_, eng::Transform* root_) {
    eng::Button* purchase =
        UiFactory::TextButton("Purchase", root_, art::E_Button::Primary, 0, {0, FOOT_Y}, {CELL.x - 20, 48});
    UiFactory::Picture("Coin", purchase->transform(), art::Icons::Get(art::E_Icon::Coin), {-44, 3}, {34, 34})
        ->raycastTarget = false;
    cell_.textCoin = UiFactory::NumberLabel("Price", purchase->transform(), "0", Theme::FONT_SMALL,
                                            Theme::TEXT_LIGHT, {16, 3}, {88, 36});
    cell_.textCoin->bestFit = true;
    cell_.buttonPurchase = purchase;
}

// The frame is 22 larger than the cell both ways (190 by 182), so it stands out by 11 on each
// side. The badge and the check are its children, so switching the frame's object shows or hides
// the whole mark.
void BuildMark(SkinLobbyThumb& cell_, eng::Transform* root_) {
    eng::Image* frame = UiFactory::Picture("Select", root_, art::Icons::Get(art::E_Icon::SelectionFrame),
                                           {0, 0}, {CELL.x + 22, CELL.y + 22});
    frame->raycastTarget = false;
    UiFactory::Picture("Badge", frame->transform(), art::UiSprites::RoundButton(art::E_Button::Positive),
                       {CELL.x * 0.5f - 10, CELL.y * 0.5f - 10}, {52, 52})
        ->raycastTarget = false;
    UiFactory::Picture("Check", frame->transform(), art::Icons::Get(art::E_Icon::Check),
                       {CELL.x * 0.5f - 10, CELL.y * 0.5f - 8}, {30, 30})
        ->raycastTarget = false;
    cell_.goSelect = frame->gameObject();
    cell_.goSelect->SetActive(false);
}

// Builds the cell from back to front, with the mark last so that it lies over the rest. Of the
// pictures made in this function, only the face stays a raycast target, so a tap on the well or
// the icon reaches the select button. No listener is added here; BindButtons does that.
SkinLobbyThumb* BuildThumb(eng::Transform* parent_) {
    eng::SceneObject* root = UiFactory::Node("SkinLobbyThumb", parent_, {0, 0}, CELL);
    auto* cell = root->AddComponent<SkinLobbyThumb>();
    UiFactory::Picture("Shadow", root->transform(), art::UiSprites::Shadow(), {0, -Theme::SHADOW_OFFSET},
                       CELL)
        ->raycastTarget = false;
    eng::Image* face = UiFactory::Picture("Face", root->transform(), art::UiSprites::Panel(), {0, 0}, CELL);
    cell->buttonSelect = UiFactory::MakeButton(root, face);
    UiFactory::Picture("Well", root->transform(), art::UiSprites::PanelInset(), {0, ICON_Y},
                       {ICON_SIZE + 16, ICON_SIZE + 16})
        ->raycastTarget = false;
    cell->imageIcon =
        UiFactory::Picture("Icon", root->transform(), nullptr, {0, ICON_Y}, {ICON_SIZE, ICON_SIZE});
    cell->imageIcon->raycastTarget = false;
    cell->textName = UiFactory::Label("Name", root->transform(), "", Theme::FONT_SMALL, Theme::TEXT_DARK,
                                      {0, FOOT_Y}, {CELL.x - 16, 36});
    cell->textName->bestFit = true;
    BuildPurchase(*cell, root->transform());
    BuildMark(*cell, root->transform());
    return cell;
}

/// The four column buttons pop in one after the other, each with the skin's tap effect at its peak.
eng::AnimationClipPtr PreviewClip() {
    // Column i starts at 0.08 * i, peaks at 1.12 of its size 0.18 later and settles at 1 after
    // 0.3. Column 2 starts at 0.16, peaks at 0.34 and ends at 0.46; the last one ends at 0.54,
    // which is the clip's length.
    constexpr float STEP = 0.08f;
    constexpr float POP = 0.3f;
    eng::AnimationClipBuilder builder("skin_preview");
    builder.Length(STEP * 3 + POP);
    for (int i = 0; i < 4; ++i) {
        const float start = STEP * static_cast<float>(i);
        // The path has to match the node names given in BuildPreview. The key at time 0 keeps a
        // later column at size 0 until its turn.
        builder.Scale("Buttons/Column" + std::to_string(i),
                      {{0.0f, 0.0f}, {start, 0.0f}, {start + POP * 0.6f, 1.12f}, {start + POP, 1.0f}});
        // The index is captured by value, as the event runs after the loop has ended. A preview
        // without the hook plays no effect.
        builder.Event(start + POP * 0.6f, [i](eng::SceneObject& preview_) {
            if (auto* hook = preview_.GetComponent<AnimEventSkinEffect>()) {
                hook->PlaySkinEffect(i);
            }
        });
    }
    return builder.Build();
}

// The order of the last steps matters: the effect hook is given the icon references, so it follows
// the loop that makes them, and the panel is hidden once all its parts are in place.
void BuildPreview(SkinLobby& screen_, eng::Transform* parent_) {
    eng::SceneObject* preview = UiFactory::Node("Preview", parent_, {0, PREVIEW_Y}, PREVIEW_PANEL);
    UiFactory::Picture("Panel", preview->transform(), art::UiSprites::Panel(), {0, 0}, PREVIEW_PANEL)
        ->raycastTarget = false;
    eng::Image* ribbon = UiFactory::Picture("Ribbon", preview->transform(), art::UiSprites::Ribbon(),
                                            {0, PREVIEW_PANEL.y * 0.5f}, {340, 72});
    ribbon->raycastTarget = false;
    UiFactory::Label("Title", ribbon->transform(), Row::SKIN_PREVIEW, Theme::FONT_BODY, Theme::TEXT_LIGHT,
                     {0, 4}, {290, 56})
        ->bestFit = true;
    screen_.textPreviewName = UiFactory::Label("Name", preview->transform(), "", Theme::FONT_HEADING,
                                               Theme::TEXT_DARK, {0, 90}, {600, 60});
    screen_.textPreviewName->bestFit = true;
    eng::Transform* buttons =
        UiFactory::Node("Buttons", preview->transform(), {0, -40}, {640, 160})->transform();
    for (std::size_t i = 0; i < screen_.arrImagePreview.size(); ++i) {
        // Centres the four columns around 0: -234, -78, 78 and 234. Buttons 140 wide at steps of
        // 156 leave gaps of 16.
        const float x = (static_cast<float>(i) - 1.5f) * PREVIEW_SPACE;
        eng::SceneObject* column =
            UiFactory::Node("Column" + std::to_string(i), buttons, {x, 0}, {PREVIEW_BUTTON, PREVIEW_BUTTON});
        // Theme::COLUMN is read with the same index, so it needs an entry for each preview column.
        screen_.arrImagePreviewFace[i] =
            UiFactory::Picture("Face", column->transform(), art::UiSprites::ColumnButton(Theme::COLUMN[i]),
                               {0, 0}, {PREVIEW_BUTTON, PREVIEW_BUTTON});
        screen_.arrImagePreviewFace[i]->raycastTarget = false;
        screen_.arrImagePreview[i] = UiFactory::Picture("Icon", column->transform(), nullptr, {0, 6},
                                                        {PREVIEW_BUTTON * 0.62f, PREVIEW_BUTTON * 0.62f});
        screen_.arrImagePreview[i]->raycastTarget = false;
    }
    screen_.goPreview = preview;
    preview->AddComponent<AnimEventSkinEffect>()->arrImagePreview = screen_.arrImagePreview;
    screen_.aniPreview = LobbyAnimation::Add(preview, {PreviewClip()});
    preview->SetActive(false);
}

} // namespace

ObjectTemplate SkinLobbyView::ThumbTemplate() {
    return ObjectTemplate::Of<SkinLobbyThumb>("SkinLobbyThumb",
                                              [](eng::Transform* parent_) { return BuildThumb(parent_); });
}

SkinLobby* SkinLobbyView::Build(eng::Transform* parent_) {
    const eng::Vector2 full{GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT};
    eng::SceneObject* object = UiFactory::Node("SkinLobby", parent_, {0, 0}, full);
    auto* screen = object->AddComponent<SkinLobby>();
    eng::Image* title = UiFactory::Picture("Title", object->transform(), art::UiSprites::Ribbon(),
                                           {0, SKIN_TITLE_Y}, {400, 80});
    title->raycastTarget = false;
    UiFactory::Label("Text", title->transform(), Row::TAB_SKIN, Theme::FONT_HEADING, Theme::TEXT_LIGHT,
                     {0, 4}, {340, 66})
        ->bestFit = true;
    screen->transThumbParent = UiFactory::Node("Thumbs", object->transform(), {0, 0}, full)->transform();
    screen->prefabSkinLoobyThumb = ThumbTemplate();
    eng::Image* hint =
        UiFactory::Picture("Hint", object->transform(), art::UiSprites::Plate(), {0, HINT_Y}, {660, 84});
    hint->raycastTarget = false;
    UiFactory::Label("Text", hint->transform(), Row::TUTORIAL_SKIN, Theme::FONT_SMALL, Theme::TEXT_LIGHT,
                     {0, 0}, {620, 68})
        ->bestFit = true;
    BuildPreview(*screen, object->transform());
    return screen;
}
