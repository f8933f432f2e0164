#include "GameFixture.h"

#include "engine/graphics/PngCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameState.h"
#include "game/GameView.h"
#include "game/Pixel.h"
#include "ui/art/Theme.h"

namespace {

using game_test::GameFixture;

// Design point (x, y up from the centre) to the 720 × 1280 shot's pixel, row 0 at the bottom.
eng::Color32 At(const eng::Texture2D& shot_, eng::Vector2 design_) {
    return shot_.GetPixel32(static_cast<int>(360 + design_.x), static_cast<int>(640 + design_.y));
}

bool Near(eng::Color32 a_, eng::Color32 b_, int nTolerance_) {
    return std::abs(a_.r - b_.r) <= nTolerance_ && std::abs(a_.g - b_.g) <= nTolerance_ &&
           std::abs(a_.b - b_.b) <= nTolerance_;
}

eng::Vector2 World(eng::Transform* transform_) {
    const eng::Vector3 position = transform_->position();
    return {position.x, position.y};
}

TEST_F(GameFixture, MidPlayTheTilesButtonsStateBarAndSmallPictureAreWhereTheLayoutPutsThem) {
    UserInfo::Instance()->selectLevel = LEVEL;
    PixelManager* model = Open(LEVEL);
    FinishSpread();
    Game* game = ShowGame(model->pixelGroupList().front()->pixelList());
    for (int tap = 0; tap < 5; ++tap) {
        game->OnClickButton(Lowest());
        test.StepFrames(4);
    }
    test.StepSeconds(1.0);
    const auto path = test.TempDir() / "game.png";
    ASSERT_TRUE(driver.SaveScreenshot(path.string(), 720, 1280));
    const eng::TexturePtr shot = eng::PngCodec::ReadFile(path.string());
    ASSERT_NE(shot, nullptr);

    // Each column button shows its plain colour a little above its centre (below the gloss).
    for (std::size_t i = 0; i < 4; ++i) {
        const eng::Vector2 button = World(game->arrButton[i]->transform()) + eng::Vector2(0, -20);
        EXPECT_TRUE(Near(At(*shot, button), eng::Color32::From(art::Theme::COLUMN[i]), 40)) << "button " << i;
    }
    // The lowest tile's face in its pixel's colour, in the lowest row.
    const InGamePixel* lowest = game->usePixelList().front();
    EXPECT_FLOAT_EQ(lowest->targetY(), Game::MIN_POSI_Y);
    EXPECT_TRUE(
        Near(At(*shot, World(lowest->image->transform())), eng::Color32::From(lowest->image->color()), 24));
    // The state bar's cream panel near the top, right of the counter.
    const eng::Vector2 bar = World(game->gameState->goState->transform());
    EXPECT_GT(bar.y, 500.0f);
    EXPECT_TRUE(Near(At(*shot, bar + eng::Vector2(120, 100 * GameView::BOARD_SCALE)),
                     eng::Color32::From(art::Theme::PANEL), 12));
    // The small picture: the five taken pixels painted in their colours at their cells.
    for (int tap = 0; tap < 5; ++tap) {
        const int number =
            model->pixelGroupList().front()->pixelList()[static_cast<std::size_t>(tap)]->index();
        EXPECT_TRUE(Near(At(*shot, game->GetPixelPosition(number)),
                         eng::Color32::From(model->GetPixelColor(number)), 24))
            << "pixel " << number;
    }
}

} // namespace
