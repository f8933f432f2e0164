/*
 * Builds the world map's object tree and hands its parts to the components that use them. Card
 * makes the shared button card, which BuildThumb and BuildEntry fill and give a component, while
 * Build places the cards on a page and stores the results in WorldMap's public fields. Creation
 * order matters, as later siblings draw over earlier ones. No click listener is added here and no
 * level data is filled in.
 */
#include "lobby/WorldMapView.h"

#include "data/Table_stringtableRow.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "lobby/LevelThumb.h"
#include "lobby/LobbyAnimation.h"
#include "lobby/NextSection.h"
#include "lobby/PixelLobby.h"
#include "lobby/PixelLobbyView.h"
#include "lobby/PixelShower.h"
#include "lobby/WorldMap.h"
#include "lobby/WorldMapDirection.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {

using Row = Table_stringtableRow;
using art::Theme;

constexpr eng::Vector2 CARD{WorldMapView::CARD_WIDTH, WorldMapView::CARD_HEIGHT};
// The square behind a card's picture. Widened by 12 it is 172, and centred at WELL_Y it spans -66
// to 106 in a card reaching from -113 to 113, which leaves a strip below for the text.
constexpr float WELL_SIZE = 160.0f;
constexpr float WELL_Y = 20.0f;
// The title ribbon and both arrows share this height, which keeps them in one row.
constexpr float MAP_TITLE_Y = 520.0f;

/// A raised card that is one button, with its current-level marker (hidden).
eng::Button* Card(const std::string& name_, eng::Transform* parent_, eng::Vector2 position_,
                  eng::SceneObject*& goCurrent_) {
    // The root carries the button and later the card's component, so moving or hiding it affects
    // the whole card.
    eng::SceneObject* root = UiFactory::Node(name_, parent_, position_, CARD);
    UiFactory::Picture("Shadow", root->transform(), art::UiSprites::Shadow(), {0, -Theme::SHADOW_OFFSET},
                       CARD);
    eng::Image* face = UiFactory::Picture("Face", root->transform(), art::UiSprites::Panel(), {0, 0}, CARD);
    eng::Button* button = UiFactory::MakeButton(root, face);
    // The marker is 26 larger than the card, 216 by 252, so it reaches 13 beyond each edge.
    eng::Image* marker =
        UiFactory::Picture("Current", root->transform(), art::Icons::Get(art::E_Icon::SelectionFrame), {0, 0},
                           {CARD.x + 26, CARD.y + 26});
    // The marker's pictures take no raycasts, which leaves the pointer to the button's face
    // beneath.
    marker->raycastTarget = false;
    goCurrent_ = marker->gameObject();
    // Hung on the marker instead of the root, so the badge shows and hides with it. It sits at 87,
    // 105, close to the card's top right corner at 95, 113.
    UiFactory::Picture("Play", marker->transform(), art::UiSprites::RoundButton(art::E_Button::Primary),
                       {CARD.x * 0.5f - 8, CARD.y * 0.5f - 8}, {60, 60})
        ->raycastTarget = false;
    UiFactory::Picture("PlayIcon", marker->transform(), art::Icons::Get(art::E_Icon::Play),
                       {CARD.x * 0.5f - 8, CARD.y * 0.5f - 6}, {34, 34})
        ->raycastTarget = false;
    goCurrent_->SetActive(false);
    return button;
}

LevelThumb* BuildThumb(eng::Transform* parent_, int nIndex_) {
    // Card fills this in through its reference parameter, before the component that will hold it
    // exists.
    eng::SceneObject* current = nullptr;
    eng::Button* button =
        Card("LevelThumb" + std::to_string(nIndex_), parent_, WorldMap::ThumbPosition(nIndex_), current);
    eng::Transform* root = button->transform();
    auto* thumb = button->gameObject()->AddComponent<LevelThumb>();
    thumb->buttonStart = button;
    thumb->goCurrent = current;
    UiFactory::Picture("Well", root, art::UiSprites::PanelInset(), {0, WELL_Y},
                       {WELL_SIZE + 12, WELL_SIZE + 12})
        ->raycastTarget = false;
    // Starts without a sprite, as the level's picture is set later. At 152 in a well of 172 it
    // leaves a rim of 10 all round.
    thumb->imageThumb =
        UiFactory::Picture("Image", root, nullptr, {0, WELL_Y}, {WELL_SIZE - 8, WELL_SIZE - 8});
    thumb->imageThumb->raycastTarget = false;
    // The picture is stretched over the whole square, whatever its own proportions.
    thumb->imageThumb->preserveAspect = false;
    eng::Image* lock =
        UiFactory::Picture("Lock", root, art::Icons::Get(art::E_Icon::Lock), {0, WELL_Y}, {72, 72});
    lock->raycastTarget = false;
    // Unlike the marker, the lock is not hidden here.
    thumb->goLock = lock->gameObject();
    // Centred at -89 and 36 tall, the number spans -107 to -71, just under the well's lower edge
    // at -66.
    thumb->textLevel = UiFactory::NumberLabel("Level", root, "0", Theme::FONT_BODY, Theme::TEXT_DARK,
                                              {0, -CARD.y * 0.5f + 24}, {120, 36});
    // The marker draws over the card's contents.
    current->transform()->SetAsLastSibling();
    return thumb;
}

template <typename T>
T* BuildEntry(const std::string& name_, eng::Transform* parent_, eng::Vector2 position_, art::E_Icon icon_,
              int nCaption_) {
    // T must have buttonStart, goCurrent and canvasGroup fields. Unlike a thumbnail, an entry also
    // gets a canvas group on its root.
    eng::SceneObject* current = nullptr;
    eng::Button* button = Card(name_, parent_, position_, current);
    eng::Transform* root = button->transform();
    auto* entry = button->gameObject()->AddComponent<T>();
    entry->buttonStart = button;
    entry->goCurrent = current;
    entry->canvasGroup = button->gameObject()->template AddComponent<eng::CanvasGroup>();
    UiFactory::Picture("Well", root, art::UiSprites::PanelInset(), {0, WELL_Y},
                       {WELL_SIZE + 12, WELL_SIZE + 12})
        ->raycastTarget = false;
    UiFactory::Picture("Icon", root, art::Icons::Get(icon_), {0, WELL_Y}, {112, 112})->raycastTarget = false;
    // The caption comes from a string table row, so its length can vary with the language; bestFit
    // adapts it to the 170 by 36 box.
    UiFactory::Label("Caption", root, nCaption_, Theme::FONT_SMALL, Theme::TEXT_DARK,
                     {0, -CARD.y * 0.5f + 24}, {CARD.x - 20, 36})
        ->bestFit = true;
    // Card made the marker before the well, icon and caption, so it has to move to the end to stay
    // on top.
    current->transform()->SetAsLastSibling();
    return entry;
}

eng::Button* Arrow(const std::string& name_, eng::Transform* parent_, art::E_Icon icon_, float nX_) {
    eng::Button* button =
        UiFactory::TextButton(name_, parent_, art::E_Button::Secondary, 0, {nX_, MAP_TITLE_Y},
                              {Theme::ROUND_BUTTON * 0.8f, Theme::ROUND_BUTTON * 0.8f});
    UiFactory::Picture("Icon", button->transform(), art::Icons::Get(icon_), {0, 3}, {52, 52})->raycastTarget =
        false;
    return button;
}

} // namespace

WorldMap* WorldMapView::Build(eng::Transform* parent_) {
    const eng::Vector2 full{GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT};
    eng::SceneObject* object = UiFactory::Node("WorldMap", parent_, {0, 0}, full);
    auto* map = object->AddComponent<WorldMap>();

    eng::Image* title = UiFactory::Picture("Title", object->transform(), art::UiSprites::Ribbon(),
                                           {0, MAP_TITLE_Y}, {400, 80});
    title->raycastTarget = false;
    LocalizationText* titleText = UiFactory::Label("Text", title->transform(), "", Theme::FONT_HEADING,
                                                   Theme::TEXT_LIGHT, {0, 4}, {340, 66});
    titleText->bestFit = true;
    map->textSectionTitle = titleText;

    auto* direction = object->AddComponent<WorldMapDirection>();
    // With their centres 270 to either side, the arrows lie 70 beyond the ends of the 400-wide
    // ribbon.
    direction->buttonPrev = Arrow("Prev", object->transform(), art::E_Icon::ArrowLeft, -270.0f);
    direction->buttonNext = Arrow("Next", object->transform(), art::E_Icon::ArrowRight, 270.0f);
    map->worldMapDirection = direction;

    // Moving this page carries the cards and the clear burst along, while the title, arrows and
    // picture screen stay put as children of the root.
    eng::SceneObject* page = UiFactory::Node("Map", object->transform(), {0, 0}, full);
    map->transMap = page->transform();
    eng::Transform* thumbs = UiFactory::Node("Thumbs", page->transform(), {0, 0}, full)->transform();
    map->transLevelThumbParent = thumbs;
    for (int i = 0; i < GameConfig::LEVEL_PER_SECTION; ++i) {
        // Array index and page position are the same number, so entry i sits at ThumbPosition(i).
        map->arrLevelThumb[static_cast<std::size_t>(i)] = BuildThumb(thumbs, i);
    }
    // The two entries follow the tenth level on its row.
    map->pixelShower = BuildEntry<PixelShower>("PixelShower", thumbs, WorldMap::ThumbPosition(10),
                                               art::E_Icon::Star, Row::BONUS_STAGE);
    map->nextSection = BuildEntry<NextSection>("NextSection", thumbs, WorldMap::ThumbPosition(11),
                                               art::E_Icon::ArrowRight, Row::NEXT_SECTION);

    // Added after the cards so that the burst draws over them, and under the same parent so that a
    // card's local position also fits the burst.
    eng::Image* clear = UiFactory::Picture("ClearStage", thumbs, art::Icons::Get(art::E_Icon::LevelClear),
                                           {0, 0}, {180, 180});
    clear->raycastTarget = false;
    map->aniClearStage =
        LobbyAnimation::Add(clear->gameObject(), {LobbyAnimation::Pop("worldmap_clear", 0.8f)});

    // Built last, so the picture screen draws over the title, arrows and page.
    map->pixelLobby = PixelLobbyView::Build(object->transform());
    return map;
}
