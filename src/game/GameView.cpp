/*
 * Assembles the object tree of the tile game under a given parent and stores the parts the `Game`
 * component works with in its fields. `Build` makes the canvas, the screen and the scaled board,
 * then lets one helper per part add its objects to the board. Most helpers return the component to
 * be stored, while the column buttons are written into `Game` directly. The state bar has to be
 * built before the small picture and the pause button, because both are its children.
 */
#include "game/GameView.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/GameStateView.h"
#include "game/InGamePixel.h"
#include "game/InGamePixelView.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"

namespace {

constexpr float BOARD_WIDTH = 1080.0f;
constexpr float BOARD_HEIGHT = 1920.0f;
// Columns stand 180 units apart (−270, −90, 90, 270), so a lane of 176 leaves a gap of 4 to its
// neighbour and a button of 172 leaves a gap of 8.
constexpr float LANE_WIDTH = 176.0f;
constexpr eng::Vector2 BUTTON_SIZE{172.0f, 230.0f};
constexpr float SKIN_ICON = 120.0f;
// Key of the banner's text in the string table.
constexpr int AUTO_FILL_TEXT = 1601;

void BuildLanes(eng::Transform* board_) {
    // These two edges give a lane height of 1520 and a centre of 240. `BuildFailFlash` repeats
    // both results as plain numbers, so a change here has to be made there too.
    constexpr float top = 1000.0f;
    constexpr float bottom = -520.0f;
    // The well is 760 wide and reaches x = ±380, while the outer lanes end at ±358 (270 + 88),
    // which leaves a rim of 22 at the sides and 20 above and below.
    UiFactory::Picture("LaneWell", board_, art::UiSprites::Plate(), {0, (top + bottom) * 0.5f},
                       {4 * 180.0f + 40, top - bottom + 40})
        ->raycastTarget = false;
    // Lanes take their x from the same array as the tiles and the buttons, so the three stay lined
    // up when a column moves.
    for (std::size_t i = 0; i < InGamePixel::_arrPosition.size(); ++i) {
        UiFactory::Picture("Lane" + std::to_string(i), board_, art::UiSprites::PlainRect(),
                           {InGamePixel::_arrPosition[i], (top + bottom) * 0.5f}, {LANE_WIDTH, top - bottom},
                           eng::Color(1, 1, 1, 0.22f))
            ->raycastTarget = false;
    }
}

// The flash is 180 wide, one full column step, and covers the lanes' whole height. It is built at
// x = 0, midway between the two inner columns, so it has to be moved to lie over a lane.
eng::Animator* BuildFailFlash(eng::Transform* board_) {
    eng::Image* flash = UiFactory::Picture("FailFlash", board_, art::UiSprites::PlainRect(), {0, 240},
                                           {LANE_WIDTH + 4, 1520}, art::Theme::WARNING);
    flash->raycastTarget = false;
    auto controller = std::make_shared<eng::AnimatorController>();
    // Alpha is held at 0 here, so the flash exists but can't be seen in this state.
    controller->AddState("idle",
                         eng::AnimationClipBuilder("idle").Length(1).Alpha("", {{0.0f, 0.0f}}).Build());
    // Three peaks of 0.7 at 0.1, 0.3 and 0.5 seconds make the flicker. The last key is 0.45 and
    // not 0, so the clip doesn't hide the flash by itself; that takes a state such as "idle".
    controller->AddState("flicker_fail", eng::AnimationClipBuilder("flicker_fail")
                                             .Length(0.6f)
                                             .Alpha("", {{0.0f, 0.0f},
                                                         {0.1f, 0.7f},
                                                         {0.2f, 0.15f},
                                                         {0.3f, 0.7f},
                                                         {0.4f, 0.15f},
                                                         {0.5f, 0.7f},
                                                         {0.6f, 0.45f}})
                                             .Build());
    auto* animator = flash->gameObject()->AddComponent<eng::Animator>();
    animator->SetController(controller);
    return animator;
}

// Fills `arrButton` and `arrButtonImage` of `game_` slot by slot. The same index also reads the
// column positions and the theme's column colours, so those arrays need at least as many entries
// as `arrButton`.
void BuildButtons(eng::Transform* board_, Game* game_) {
    for (std::size_t i = 0; i < game_->arrButton.size(); ++i) {
        const eng::Vector2 position(InGamePixel::_arrPosition[i], GameView::BUTTON_Y);
        eng::SceneObject* root = UiFactory::Node("Column" + std::to_string(i), board_, position, BUTTON_SIZE);
        UiFactory::Picture("Shadow", root->transform(), art::UiSprites::Shadow(), {0, -9}, BUTTON_SIZE);
        eng::Image* face =
            UiFactory::Picture("Face", root->transform(), art::UiSprites::ColumnButton(art::Theme::COLUMN[i]),
                               {0, 0}, BUTTON_SIZE);
        auto* button = root->AddComponent<eng::Button>();
        button->targetGraphic = face;
        // The skin image starts without a sprite and switched off, so a column shows its plain
        // face until a skin is set. It ignores touches, which leaves them to the face beneath it.
        eng::Image* icon =
            UiFactory::Picture("SkinImage", root->transform(), nullptr, {0, 8}, {SKIN_ICON, SKIN_ICON});
        icon->raycastTarget = false;
        icon->gameObject()->SetActive(false);
        game_->arrButton[i] = button;
        game_->arrButtonImage[i] = icon;
    }
}

// The parent is the state bar, so `PAUSE_X` and the height of 0 are measured from the bar and not
// from the board.
eng::Button* BuildPauseButton(eng::Transform* parent_) {
    constexpr float size = art::Theme::ROUND_BUTTON * 1.3f;
    eng::SceneObject* root = UiFactory::Node("Pause", parent_, {GameStateView::PAUSE_X, 0}, {size, size});
    UiFactory::Picture("Shadow", root->transform(), art::UiSprites::Shadow(), {0, -9}, {size, size});
    eng::Image* face =
        UiFactory::Picture("Face", root->transform(), art::UiSprites::RoundButton(art::E_Button::Secondary),
                           {0, 0}, {size, size});
    UiFactory::Picture("Icon", root->transform(), art::Icons::Get(art::E_Icon::Pause), {0, 4},
                       {size * 0.55f, size * 0.55f})
        ->raycastTarget = false;
    auto* button = root->AddComponent<eng::Button>();
    button->targetGraphic = face;
    return button;
}

eng::SceneObject* BuildJumpBanner(eng::Transform* board_) {
    eng::SceneObject* banner = UiFactory::Node("Jump", board_, {0, 300}, {900, 150});
    UiFactory::Picture("Ribbon", banner->transform(), art::UiSprites::Ribbon(), {0, 0}, {900, 150})
        ->raycastTarget = false;
    // The icon spans x −378 to −282 and the text box below spans −270 to 350, so the two keep 12
    // units between them.
    UiFactory::Picture("Ad", banner->transform(), art::Icons::Get(art::E_Icon::Ad), {-330, 8}, {96, 96})
        ->raycastTarget = false;
    eng::SceneObject* text = UiFactory::Node("Text", banner->transform(), {40, 10}, {620, 110});
    auto* label = text->AddComponent<LocalizationText>();
    label->stringTableID = AUTO_FILL_TEXT;
    label->fontSize = art::Theme::FONT_TITLE;
    label->SetColor(art::Theme::TEXT_LIGHT);
    // Translations differ in length, so the text is fitted to its box of 620 × 110.
    label->bestFit = true;
    return banner;
}

} // namespace

// `Game` is added before its parts exist and its fields fill up one after another, so code that
// reads them has to wait until this method has returned.
Game* GameView::Build(eng::Transform* parent_) {
    eng::Canvas* canvas = UiFactory::Canvas("GameCanvas", SORTING_ORDER, parent_);
    eng::SceneObject* screen = UiFactory::Node("Game", canvas->transform(), {0, 0},
                                               {GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT});
    auto* game = screen->AddComponent<Game>();
    // The extra 40 units let the background reach 20 past the design area on each side.
    UiFactory::Picture("Background", screen->transform(), art::UiSprites::Curtain(), {0, 0},
                       {GameConfig::DESIRED_WIDTH + 40, GameConfig::DESIRED_HEIGHT + 40});

    eng::SceneObject* board =
        UiFactory::Node("Board", screen->transform(), {0, 0}, {BOARD_WIDTH, BOARD_HEIGHT});
    // At 2/3 the board covers 720 × 1280 units of the screen, while its children go on using board
    // coordinates.
    board->transform()->SetLocalScale({BOARD_SCALE, BOARD_SCALE, 1.0f});
    eng::Transform* boardTransform = board->transform();
    BuildLanes(boardTransform);
    // The holder sits at the board's origin without offset or scale, so a tile's local position is
    // also its board position.
    game->transPixelParent = UiFactory::Node("Tiles", boardTransform, {0, 0}, {0, 0})->transform();
    game->prefabInGamePixel = InGamePixelView::Template();
    game->aniFail = BuildFailFlash(boardTransform);
    BuildButtons(boardTransform, game);

    eng::Image* hand =
        UiFactory::Picture("Touch", boardTransform, art::Icons::Get(art::E_Icon::Hand), {0, 0}, {150, 150});
    // The hand can lie over a column button, so it must not catch the touch meant for the button.
    hand->raycastTarget = false;
    game->transTouch = hand->transform();

    GameState* state = GameStateView::Build(boardTransform);
    game->gameState = state;
    eng::Transform* bar = state->goState->transform();
    eng::Image* picture = UiFactory::Picture("SmallPicture", bar, nullptr, {GameStateView::PICTURE_X, 0},
                                             {Game::PIXEL_SIZE, Game::PIXEL_SIZE});
    picture->raycastTarget = false;
    // The rectangle keeps `PIXEL_SIZE` as its own size and only the scale shrinks it: `PIXEL_SIZE`
    // times this ratio is `SMALL_PICTURE_SIZE` on the board.
    const float pictureScale = Game::SMALL_PICTURE_SIZE / Game::PIXEL_SIZE;
    picture->transform()->SetLocalScale({pictureScale, pictureScale, 1.0f});
    game->imagePixel = picture;
    game->buttonPause = BuildPauseButton(bar);
    game->goJump = BuildJumpBanner(boardTransform);
    return game;
}
