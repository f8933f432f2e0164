/*
 * Builds the sheet in code: a full-screen dim, a panel with the product and price, and two
 * buttons, all on one new canvas. The PurchaseSheet component sits on the canvas object, so
 * destroying that object on an answer removes the whole picture. The buttons lead to Answer, which
 * runs the callback handed over by Begin.
 */
#include "services/PurchaseSheetView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/PurchaseSheet.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {
constexpr eng::Vector2 SHEET_SCREEN{720, 1280};
constexpr eng::Vector2 SHEET{720, 520};
constexpr eng::Vector2 BUTTON{280, 96};
} // namespace

PurchaseSheet* PurchaseSheetView::Build(const platform::PurchaseSheetRequest& request_,
                                        std::function<void(bool)> onAnswer_) {
    eng::Canvas* canvas = UiFactory::Canvas("PurchaseSheet", SORTING_ORDER);
    eng::Transform* root = canvas->transform();
    // Dims the game and takes its presses, as a store's dialog does.
    UiFactory::Picture("Dim", root, nullptr, {0, 0}, SHEET_SCREEN, eng::Color{0, 0, 0, 0.55f});
    // Positions count from the centre: (520 - 1280) / 2 = -380, so the sheet spans -640 to -120
    // and rests on the screen's lower edge.
    const float nSheetY = (SHEET.y - SHEET_SCREEN.y) * 0.5f;
    eng::Transform* sheet =
        UiFactory::Picture("Sheet", root, art::UiSprites::Panel(), {0, nSheetY}, SHEET)->transform();
    UiFactory::Label("Store", sheet, "Sandbox Store", art::Theme::FONT_SMALL, art::Theme::TEXT_DARK, {0, 210},
                     {640, 44});
    // The icon is decoration, so it is kept from taking presses.
    UiFactory::Picture("Icon", sheet, art::Icons::Get(art::E_Icon::Coin), {-230, 90}, {120, 120})
        ->raycastTarget = false;
    UiFactory::Label("Product", sheet, request_.strProductId, art::Theme::FONT_HEADING, art::Theme::TEXT_DARK,
                     {70, 110}, {420, 70});
    UiFactory::NumberLabel("Price", sheet, request_.strPriceText, art::Theme::FONT_HEADING,
                           art::Theme::TEXT_DARK, {70, 40}, {420, 70});

    auto* panel = canvas->gameObject()->AddComponent<PurchaseSheet>();
    panel->buttonCancel = UiFactory::TextButton("ButtonCancel", sheet, art::E_Button::Secondary,
                                                Table_stringtableRow::CANCEL, {-160, -140}, BUTTON);
    panel->buttonBuy = UiFactory::TextButton("ButtonBuy", sheet, art::E_Button::Positive,
                                             Table_stringtableRow::BUY, {160, -140}, BUTTON);
    // The listeners hold a checked reference instead of the raw pointer, so a press that comes
    // after the sheet is destroyed does nothing.
    eng::Ref<PurchaseSheet> ref(panel);
    panel->buttonCancel->AddListener([ref] {
        if (ref) {
            ref->Answer(false);
        }
    });
    panel->buttonBuy->AddListener([ref] {
        if (ref) {
            ref->Answer(true);
        }
    });
    // Without this the sheet would close on a press and report to nobody.
    panel->Begin(std::move(onAnswer_));
    return panel;
}
