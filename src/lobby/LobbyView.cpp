/*
 * Assembles the lobby's object tree in code and hands back the Lobby component with its references
 * filled in. LobbyView::Build lays down the backdrop first, then the world map, then the tab bar,
 * so the bar is added last. BuildTab makes one tab with two faces and stores both on its
 * LobbyButton; nothing here picks which face shows. Positions are offsets from the parent's centre
 * in design units.
 */
#include "lobby/LobbyView.h"

#include "data/Table_stringtableRow.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyButton.h"
#include "lobby/WorldMap.h"
#include "lobby/WorldMapView.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {

using Row = Table_stringtableRow;
using art::Theme;

// Tabs are 168 wide on a 176 step, which leaves a gap of 8 between neighbours.
constexpr eng::Vector2 TAB_SIZE{168.0f, 112.0f};
constexpr float TAB_SPACE = 176.0f;

LobbyButton* BuildTab(const std::string& name_, eng::Transform* parent_, int nIndex_, art::E_Icon icon_,
                      int nCaption_) {
    // The 1.5 centres a row of four: indices 0 to 3 land at x = -264, -88, 88 and 264. Another
    // number of tabs needs another offset, (count - 1) / 2.
    const eng::Vector2 position{(static_cast<float>(nIndex_) - 1.5f) * TAB_SPACE, 0.0f};
    eng::SceneObject* root = UiFactory::Node(name_, parent_, position, TAB_SIZE);
    auto* tab = root->AddComponent<LobbyButton>();
    eng::Image* plain = UiFactory::Picture(
        "Unselect", root->transform(), art::UiSprites::Button(art::E_Button::Secondary), {0, 0}, TAB_SIZE);
    // The chosen face is 12 taller and sits 6 higher, so both faces share the bottom edge at -56
    // while this one rises to 68 instead of 56.
    eng::Image* chosen =
        UiFactory::Picture("Select", root->transform(), art::UiSprites::Button(art::E_Button::Primary),
                           {0, 6}, {TAB_SIZE.x, TAB_SIZE.y + 12});
    eng::Button* button = UiFactory::MakeButton(root, plain);
    UiFactory::Picture("Icon", root->transform(), art::Icons::Get(icon_), {0, 18}, {60, 60})->raycastTarget =
        false;
    UiFactory::Label("Caption", root->transform(), nCaption_, Theme::FONT_SMALL, Theme::TEXT_LIGHT, {0, -30},
                     {TAB_SIZE.x - 16, 32})
        ->bestFit = true;
    tab->button = button;
    tab->goSelect = chosen->gameObject();
    tab->goUnselect = plain->gameObject();
    return tab;
}

} // namespace

Lobby* LobbyView::Build(eng::Transform* parent_) {
    const eng::Vector2 full{GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT};
    eng::SceneObject* object = UiFactory::Node("Lobby", parent_, {0, 0}, full);
    auto* lobby = object->AddComponent<Lobby>();

    // The sky fills any window shape; the start screen's pattern lies over the design area.
    UiFactory::Picture("Sky", object->transform(), art::UiSprites::PlainRect(), {0, 0},
                       {full.x * 4, full.y * 4}, Theme::BACKGROUND_BOTTOM)
        ->raycastTarget = false;
    UiFactory::Picture("Background", object->transform(), art::UiSprites::Curtain(), {0, 0}, full)
        ->raycastTarget = false;

    lobby->worldMap = WorldMapView::Build(object->transform());

    eng::SceneObject* bar = UiFactory::Node("Tabs", object->transform(), {0, TAB_BAR_Y}, {full.x, 140});
    // The panel is 180 high and centred 20 below the bar's middle, so its top meets the bar's top
    // at 70 and its bottom hangs 40 below the bar. The extra 40 of width puts 20 past each side.
    UiFactory::Picture("Panel", bar->transform(), art::UiSprites::Panel(), {0, -20}, {full.x + 40, 180});
    lobby->lobbyButtonPixel = BuildTab("TabPixel", bar->transform(), 0, art::E_Icon::Picture, Row::TAB_MAP);
    lobby->lobbyButtonShop = BuildTab("TabShop", bar->transform(), 1, art::E_Icon::Shop, Row::TAB_SHOP);
    lobby->lobbyButtonSkin = BuildTab("TabSkin", bar->transform(), 2, art::E_Icon::Palette, Row::TAB_SKIN);
    lobby->lobbyButtonSetting =
        BuildTab("TabSetting", bar->transform(), 3, art::E_Icon::Gear, Row::TAB_SETTING);
    return lobby;
}
