/*
 * Follows pixel groups through their life in the lobby: the pixels spread to a thumbnail, the
 * thumbnail is selected, and a won group's pixels fly home and pay coins. The tests watch this
 * through the group's count text and its thumbnail cells, and through the callbacks of the lobby
 * link, which report selection, painting, the cover and the completion check. A group reacts to
 * taps only after its spread has ended.
 */
#include "GameFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/EffectManager.h"
#include "game/EffectTakeGoods.h"
#include "game/Pixel.h"
#include "game/PixelLobbyLink.h"

namespace {

using game_test::GameFixture;

// Counts the cells whose own object is switched on, whatever the state of their parents. Set
// beside activeCount, it shows whether the cells really follow the group's own number.
int CellsOn(const PixelGroup& group_) {
    int on = 0;
    for (const auto& cell : group_.arrImagePixel) {
        on += cell->gameObject()->activeSelf() ? 1 : 0;
    }
    return on;
}

TEST_F(GameFixture, ATapDuringTheSpreadIsIgnoredAndASecondTapUnselects) {
    // 240 pixels are two full shares of 120 and so make the two groups this test needs.
    PixelManager* model = OpenMade(20, 20, 240);
    PixelGroup* first = model->pixelGroupList()[0];
    PixelGroup* second = model->pixelGroupList()[1];
    std::vector<PixelGroup*> balloons;
    PixelLobbyLink::Instance()->delegateSelectGroup = [&balloons](PixelGroup* group_) {
        balloons.push_back(group_);
    };
    test.StepFrames(2);
    // The tap itself reaches the button and returns true; it is the group that ignores it.
    EXPECT_TRUE(driver.Tap(first->buttonThumbnail.Get()));
    EXPECT_FALSE(first->IsSelected()) << "its pixels are still flying in";

    FinishSpread();
    EXPECT_TRUE(driver.Tap(first->buttonThumbnail.Get()));
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(driver.Tap(second->buttonThumbnail.Get()));
    EXPECT_FALSE(first->IsSelected()) << "one selection at a time";
    EXPECT_TRUE(second->IsSelected());
    EXPECT_TRUE(driver.Tap(second->buttonThumbnail.Get()));
    EXPECT_FALSE(second->IsSelected());
    // The early tap reported nothing. Changing the selection reports only the new group, and
    // unselecting reports null.
    EXPECT_EQ(balloons, (std::vector<PixelGroup*>{first, second, nullptr}));
}

// Follows a spread and the flight back frame by frame: the count text says how many pixels have
// arrived (or are still to leave); the cells must follow the divide rule at every step.
TEST_F(GameFixture, AHundredAndTwentyPixelsSwitchACellEverySevenArrivalsAndEmptyLastCellFirst) {
    PixelManager* model = OpenMade(20, 20, 120);
    PixelGroup* group = model->pixelGroupList().front();
    int lastArrived = 0;
    // The limit on frames turns a spread that gets stuck into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 400 && lastArrived < 120; ++frame) {
        test.StepFrames(1);
        lastArrived = std::stoi(group->textCount->text());
        // With 16 cells for 120 pixels, 120 / 16 gives 7 arrivals per cell. The sixteenth comes on
        // at 112, and the minimum holds the count there for the last eight pixels.
        EXPECT_EQ(group->activeCount(), std::min(16, lastArrived / 7)) << lastArrived;
        EXPECT_EQ(CellsOn(*group), std::min(16, lastArrived / 7)) << lastArrived;
    }
    ASSERT_EQ(lastArrived, 120);

    std::vector<eng::Color> thumb;
    for (int i = 0; i < 16; ++i) {
        thumb.push_back(group->arrImagePixel[static_cast<std::size_t>(i)]->color());
    }
    EXPECT_TRUE(model->ReturnPixelsToOriginalPosition(0, 0, group->index()));
    for (int left = 1; left <= 120; ++left) {
        const int off = std::min(16, left / 7);
        // The first pixel has to leave within the call itself, since this is checked before any
        // frame is stepped; after that one leaves per frame.
        EXPECT_EQ(std::stoi(group->textCount->text()), 120 - left);
        for (int cell = 0; cell < 16; ++cell) {
            // After 14 departures two cells are off, numbers 14 and 15; after 112 none is left on.
            EXPECT_EQ(group->arrImagePixel[static_cast<std::size_t>(cell)]->gameObject()->activeSelf(),
                      cell < 16 - off)
                << left << " left, cell " << cell;
        }
        test.StepFrames(1);
    }
}

TEST_F(GameFixture, TenPixelsColourTenCellsButSwitchNoneInFlight) {
    PixelManager* model = OpenMade(20, 20, 10);
    PixelGroup* group = model->pixelGroupList().front();
    for (int i = 0; i < 10; ++i) {
        // Cell i takes the colour of the group's pixel i, even while the cell is still hidden.
        eng::Color expected = model->GetPixelColor(group->pixelList()[static_cast<std::size_t>(i)]->index());
        EXPECT_EQ(group->arrImagePixel[static_cast<std::size_t>(i)]->color(), expected);
    }
    // Ten pixels over 16 cells give 0 in whole numbers, so there is no step at which an arrival
    // could switch a cell.
    for (int frame = 0; frame < 200 && group->textCount->text() != "10"; ++frame) {
        EXPECT_EQ(group->activeCount(), 0);
        test.StepFrames(1);
    }
    EXPECT_EQ(group->activeCount(), 0);
    // The ten cells come on together at the end while activeCount stays 0, so the two numbers need
    // not agree for a group this small.
    EXPECT_EQ(CellsOn(*group), 10) << "once all have arrived the thumbnail shows its colours";
}

TEST_F(GameFixture, AWonGroupFliesHomePaintsItsCellsAndPaysEvenZeroCoins) {
    PixelManager* model = OpenMade(20, 20, 30);
    FinishSpread();
    PixelGroup* group = model->pixelGroupList().front();
    int painted = 0;
    int checks = 0;
    std::vector<bool> covers;
    PixelLobbyLink* lobby = PixelLobbyLink::Instance();
    lobby->delegateReturnPixel = [&painted](const Pixel& pixel_) {
        ++painted;
        // Checked inside the callback, because a pixel has to be exactly at its home cell at the
        // moment it is painted.
        EXPECT_EQ(pixel_.transform()->localPosition(), eng::Vector3(pixel_.home()));
    };
    lobby->delegateCheckClearStage = [&checks] { ++checks; };
    lobby->delegateClearGroupCover = [&covers](bool bShow_) { covers.push_back(bShow_); };
    const int coins = UserInfo::Instance()->coin();
    EXPECT_TRUE(model->ReturnPixelsToOriginalPosition(0, 0, group->index()));
    test.StepSeconds(4.0);
    EXPECT_EQ(painted, 30);
    EXPECT_EQ(checks, 1) << "the completion ran once";
    // The cover is shown once and hidden once, in that order; a cover left up would lack the
    // second entry.
    EXPECT_EQ(covers, (std::vector<bool>{true, false}));
    EXPECT_EQ(UserInfo::Instance()->coin(), coins);
    EXPECT_FALSE(group->buttonThumbnail->gameObject()->activeSelf());
    for (const EffectTakeGoods* effect : EffectManager::Instance()->takeGoods()) {
        EXPECT_FALSE(effect->gameObject()->activeSelf()) << "the reward landed and hid itself";
    }
}

TEST_F(GameFixture, AdvertisementCoinsFlySecondAndBothAmountsAreCredited) {
    PixelManager* model = OpenMade(20, 20, 30);
    FinishSpread();
    const int coins = UserInfo::Instance()->coin();
    (void)model->ReturnPixelsToOriginalPosition(25, 30, model->pixelGroupList().front()->index());
    test.StepSeconds(1.0);
    // The reward and the advertisement coins each get an effect of their own, and both exist one
    // second after the win.
    EXPECT_EQ(EffectManager::Instance()->takeGoods().size(), 2u);
    test.StepSeconds(3.0);
    // 25 for the group and 30 for the advertisement make 55.
    EXPECT_EQ(UserInfo::Instance()->coin(), coins + 55);
}

} // namespace
