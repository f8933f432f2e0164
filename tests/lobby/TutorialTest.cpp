/*
 * Drives the tutorials through the real lobby and tile game: when one is due, what it lifts over
 * the dim, how taps and the back key behave meanwhile, and whether its texts fit. The fixture
 * starts from a player who has seen none and steps game time until a condition holds. Tests ask
 * for a tutorial, or let the flow bring it up, then tap its button and check that the lifted
 * object is back under its former parent. Parameterized suites repeat this per tutorial type and
 * per number of cleared levels, and one table checks the rule for being due without a scene.
 */
#include "lobby/LobbyFixture.h"

#include "data/LanguageTable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/text/Font.h"
#include "engine/text/TextRunCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Game.h"
#include "game/GameKeyInput.h"
#include "game/GameState.h"
#include "game/HighlightManager.h"
#include "game/InGamePixel.h"
#include "game/PixelGroup.h"
#include "game/PixelManager.h"
#include "game/TutorialManager.h"
#include "lobby/LevelThumb.h"
#include "lobby/PixelLobby.h"
#include "lobby/PixelLobbyStartBalloon.h"
#include "popups/CoverManager.h"
#include "ui/LocalizationText.h"

#include <array>
#include <functional>

// Parameters print as their keys (found by argument-dependent lookup, so beside the type).
void PrintTo(TutorialManager::E_Type eType_, std::ostream* out_);
void PrintTo(TutorialManager::E_Type eType_, std::ostream* out_) {
    *out_ << TutorialManager::KeyOf(eType_);
}

namespace lobby_test {
namespace {

using E_Type = TutorialManager::E_Type;

/// The lobby of a player who has seen no tutorial, with the back key's quit question counted.
class TutorialFixture : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Only counts the question and drops the callback it is given, so a back key that gets
        // through is visible as a number and nothing quits.
        ContainerRouting::Instance()->SetQuitQuestion([this](std::function<void()>) { ++quitQuestions; });
    }
    void Prepare() override { game_test::ForgetTutorialsSeen(); }
    static TutorialManager* Tutorial() { return TutorialManager::Instance(); }
    // This scene has no container polling the key: the routing is asked as the container asks it.
    static void PressBack() { ContainerRouting::Instance()->HandleBackKey(); }
    // Advances game time in steps of 0.1 seconds, so the default limit is about sixty steps. The
    // condition is asked once more at the end, which lets a change made by the very last step
    // still count.
    bool StepUntil(const std::function<bool()>& condition_, double nSeconds_ = 6.0) {
        for (double waited = 0.0; waited < nSeconds_ && !condition_(); waited += 0.1) {
            test.StepSeconds(0.1);
        }
        return condition_();
    }
    // Down and up are queued a frame apart, so a frame runs with the key held before the release
    // arrives.
    void PressKey(eng::KeyCode key_) {
        auto& input = test.engine().GetSystem<eng::InputSystem>();
        input.QueueKeyDown(key_);
        test.StepFrames(1);
        input.QueueKeyUp(key_);
        test.StepFrames(1);
    }
    static bool CoverHeld() { return CoverManager::Instance()->IsHeldBy(CoverManager::E_Type::TUTORIAL); }

    int quitQuestions = 0;
};

// Follows one player through two chained tutorials. The first tap opens level 1, the cover bridges
// the gap while the picture screen scales up, and the second tap selects the group. The back key
// is pressed in each tutorial, where it must do nothing, and once after both, where it must close
// the screen.
TEST_F(TutorialFixture, AFreshPlayerIsLedFromTheWorldMapPointerToTheFirstGroupWithTheBackKeyHeld) {
    LevelThumb* first = Map()->arrLevelThumb[0].Get();
    // Parent and position are read before the tutorial is asked for, because showing it moves the
    // thumb to another parent; they are the reference for the pointer and for the return.
    eng::Transform* home = first->transform()->parent();
    const eng::Vector3 thumb = first->transform()->position();
    ASSERT_TRUE(TutorialManager::Ask(E_Type::THUMBNAIL));
    // The key is written as soon as the tutorial shows, with the value 0; the default of -1 tells
    // that apart from a missing key.
    EXPECT_EQ(PlayerPrefsManager::GetInt("tuto_0", -1), 0);
    const eng::Vector3 pointer = Tutorial()->goButtonType->transform()->position();
    EXPECT_NEAR(pointer.x, thumb.x, 0.01f);
    EXPECT_NEAR(pointer.y, thumb.y, 0.01f);
    EXPECT_TRUE(HighlightManager::Instance()->IsRegisted(first->gameObject())) << "level 1 over the dim";
    PressBack();
    EXPECT_EQ(quitQuestions, 0);

    ASSERT_TRUE(driver.Tap(Tutorial()->button.Get()));
    EXPECT_EQ(first->transform()->parent(), home) << "put back before level 1 opens from it";
    EXPECT_FALSE(Tutorial()->isShown());
    // Hidden but still playing: the sequence runs on between its two pointers, and the held cover
    // marks that gap.
    EXPECT_TRUE(Tutorial()->isPlaying());
    EXPECT_TRUE(CoverHeld());
    PixelLobby* screen = Map()->pixelLobby.Get();
    ASSERT_TRUE(StepUntil([screen] { return screen->isScaleUp(); }));
    EXPECT_EQ(UserInfo::Instance()->selectLevel, 1);

    // The cover comes down when the group tutorial shows; the key stays held until it is tapped.
    ASSERT_TRUE(StepUntil([] { return Tutorial()->isShown(); }));
    EXPECT_EQ(Tutorial()->type(), E_Type::PIXEL_GROUP);
    EXPECT_FALSE(CoverHeld());
    PixelGroup* group = PixelManager::Instance()->FindPixelGroup(0);
    ASSERT_NE(group, nullptr);
    const eng::Vector3 groupThumb = group->buttonThumbnail->transform()->position();
    const eng::Vector3 groupPointer = Tutorial()->goButtonType->transform()->position();
    // This pointer stands beside its target by a fixed offset, unlike the world map pointer, which
    // sits right on the thumb.
    EXPECT_NEAR(groupPointer.x, groupThumb.x + TutorialManager::PIXEL_GROUP_OFFSET.x, 0.01f);
    EXPECT_NEAR(groupPointer.y, groupThumb.y + TutorialManager::PIXEL_GROUP_OFFSET.y, 0.01f);
    PressBack();
    EXPECT_TRUE(screen->isScaleUp());

    ASSERT_TRUE(driver.Tap(Tutorial()->button.Get()));
    EXPECT_FALSE(Tutorial()->isPlaying());
    EXPECT_TRUE(group->IsSelected()) << "the tutorial tapped the group for the player";
    EXPECT_TRUE(screen->startBalloon->gameObject()->activeInHierarchy());
    // The same key press that was swallowed twice now reaches the picture screen, since no
    // tutorial is playing any more.
    PressBack();
    test.StepSeconds(0.5);
    EXPECT_FALSE(screen->isScaleUp()) << "the back key is the place's again";
}

TEST_F(TutorialFixture, TheTileGameExplanationLiftsTheStateBarAndItsCloseButtonPutsItBack) {
    ASSERT_TRUE(GameModule::OpenGame(1, 0));
    // The bar's parent is noted before the tutorial appears, as the tutorial lifts the bar out of
    // it until the close button is tapped.
    eng::Transform* bar = Game::Instance()->gameState->transform();
    eng::Transform* home = bar->parent();
    ASSERT_TRUE(StepUntil([] { return Tutorial()->isShown(); }, 1.0)) << "asked once the bar has moved in";
    EXPECT_EQ(Tutorial()->type(), E_Type::INGAME);
    EXPECT_TRUE(HighlightManager::Instance()->IsRegisted(bar->gameObject()));
    EXPECT_TRUE(Tutorial()->goIngame->activeInHierarchy());
    EXPECT_FALSE(Tutorial()->goButtonType->activeInHierarchy());
    // A key stands for a tap on its column, and the dim takes taps: the game still waits.
    const int nColumn = Game::Instance()->usePixelList().front()->typeIndex();
    PressKey(GameKeyInput::COLUMN_KEYS[static_cast<std::size_t>(nColumn)][0]);
    EXPECT_EQ(Game::Instance()->eState(), Game::E_State::READY);
    ASSERT_TRUE(driver.Tap(Tutorial()->buttonClose.Get()));
    EXPECT_FALSE(Tutorial()->isPlaying());
    EXPECT_EQ(bar->parent(), home);
    // A count of zero shows that closing released every highlighted object, not just the bar.
    EXPECT_EQ(HighlightManager::Instance()->count(), 0);
}

/// A rectangle on screen, in world units.
struct Box {
    float left, bottom, right, top;
    // Half a unit of slack on each side absorbs rounding. With right at 100, an inner right edge
    // of 100.4 is held and one of 100.6 is not.
    [[nodiscard]] bool Holds(const Box& inner_) const {
        constexpr float SLACK = 0.5f;
        return inner_.left >= left - SLACK && inner_.right <= right + SLACK &&
               inner_.bottom >= bottom - SLACK && inner_.top <= top + SLACK;
    }
};

// Takes the position as the centre and ignores rotation, so it suits upright, centred rectangles.
// At centre x 10 with width 40 and scale 0.5, halfX is 10 and the box runs from 0 to 20.
Box BoxOf(const eng::Transform& transform_) {
    const eng::Vector3 centre = transform_.position();
    const eng::Vector3 scale = transform_.lossyScale();
    const float halfX = transform_.sizeDelta().x * scale.x * 0.5f;
    const float halfY = transform_.sizeDelta().y * scale.y * 0.5f;
    return {centre.x - halfX, centre.y - halfY, centre.x + halfX, centre.y + halfY};
}

/// Every shown label under `holder_` lays out inside its own box at the size it draws, in a font that has
/// its letters, and its box lies inside `holder_`.
void ExpectFits(const eng::Transform& holder_, const std::string& strWhere_) {
    // Counted so that a holder without a single shown label fails at the end instead of passing
    // because the loop checked nothing.
    int nShown = 0;
    for (LocalizationText* label : holder_.gameObject()->GetComponentsInChildren<LocalizationText>()) {
        if (!label->gameObject()->activeInHierarchy()) {
            continue;
        }
        ++nShown;
        const std::string where =
            strWhere_ + " " + label->gameObject()->name() + " \"" + label->text() + "\"";
        // These two are fatal because the lines below dereference the font and measure the text;
        // the others only record a failure, so one run reports every label that does not fit.
        ASSERT_FALSE(label->text().empty()) << where;
        ASSERT_NE(label->font(), nullptr) << where;
        const eng::Vector2 box = label->transform()->sizeDelta();
        // Lays the text out with the label's own settings and compares it with the unscaled
        // sizeDelta, in the label's units. The panel check further down uses world units instead,
        // through BoxOf.
        const eng::TextRun run =
            eng::TextRunCache::Render(*label->font(), label->text(), label->fontSize, box, label->lineSpacing,
                                      label->alignment, label->bestFit, 1.0f);
        EXPECT_LE(run.size.x, box.x + 0.5f) << where;
        EXPECT_LE(run.size.y, box.y + 0.5f) << where;
        EXPECT_TRUE(label->font()->Covers(label->text())) << where << " draws boxes";
        EXPECT_TRUE(BoxOf(holder_).Holds(BoxOf(*label->transform()))) << where << " leaves its panel";
    }
    EXPECT_GT(nShown, 0) << strWhere_;
}

TEST_F(TutorialFixture, EveryTutorialTextFitsItsPanelInEveryLanguage) {
    ASSERT_TRUE(GameModule::OpenGame(1, 0));
    eng::Transform* frame = Tutorial()->goExplainType->transform()->Find("Frame");
    ASSERT_NE(frame, nullptr);
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        LocalizationManager::Instance()->SetCurrentLanguage(language.code);
        // Fonts are set up again after each change of language, before any text is measured, so
        // that the check for covered letters runs against the font of that language.
        FontManager::Instance()->Initialize();
        const std::string tag = "[" + std::string(language.tag) + "]";
        for (const E_Type eType : {E_Type::INGAME, E_Type::COMPLETE_PIXEL, E_Type::SKIN}) {
            // Show is called directly because Ask refuses a tutorial whose key is already stored,
            // and the same types come round again for each language.
            Tutorial()->Show(eType);
            test.StepSeconds(0.3);
            ExpectFits(*frame, tag + " " + TutorialManager::KeyOf(eType));
        }
        // Both pointer texts share one panel, so it is shown once and only the string id is
        // swapped; the PIXEL_GROUP wording is measured without going through that tutorial.
        Tutorial()->Show(E_Type::THUMBNAIL);
        for (const int nTextId :
             {Table_stringtableRow::TUTORIAL_THUMBNAIL, Table_stringtableRow::TUTORIAL_PIXEL_GROUP}) {
            Tutorial()->textButtonType->SetStringTableID(nTextId);
            test.StepSeconds(0.3);
            ExpectFits(*Tutorial()->transButtonText, tag + " pointer " + std::to_string(nTextId));
        }
        Tutorial()->Hide();
    }
}

/// A tutorial asked where the fresh lobby can show it: shown once, its key stored, never again.
class ShownOnce : public TutorialFixture, public ::testing::WithParamInterface<E_Type> {};

// The three calls to Ask cover three states: the first shows the tutorial and stores its key, the
// second is refused while it is on screen, and the third is refused after Hide, when only the
// stored key is left to stop it.
TEST_P(ShownOnce, EachTutorialIsNotShownAgainOnceItsKeyIsSet) {
    if (GetParam() == E_Type::INGAME) {
        ASSERT_TRUE(GameModule::OpenGame(1, 0)); // the state bar is there to lift
    }
    const char* key = TutorialManager::KeyOf(GetParam());
    EXPECT_EQ(PlayerPrefsManager::GetInt(key, -1), -1);
    ASSERT_TRUE(TutorialManager::Ask(GetParam()));
    EXPECT_EQ(PlayerPrefsManager::GetInt(key, -1), 0);
    EXPECT_FALSE(TutorialManager::Ask(GetParam())) << "not over itself";
    Tutorial()->Hide();
    EXPECT_FALSE(TutorialManager::Ask(GetParam()));
    EXPECT_FALSE(Tutorial()->isShown());
}

// PIXEL_GROUP and COMPLETE_PIXEL are left out because a fresh lobby cannot show them: one needs a
// group of an open level, the other exactly one cleared level. The key doubles as the test's name
// suffix.
INSTANTIATE_TEST_SUITE_P(Types, ShownOnce, ::testing::Values(E_Type::THUMBNAIL, E_Type::INGAME, E_Type::SKIN),
                         [](const auto& info_) { return std::string(TutorialManager::KeyOf(info_.param)); });

TEST_F(TutorialFixture, ATutorialWhoseTargetIsNotThereYetIsNotDueAndKeepsItsKey) {
    ASSERT_EQ(PixelManager::Instance()->FindPixelGroup(0), nullptr) << "no level is open";
    EXPECT_FALSE(TutorialManager::Ask(E_Type::PIXEL_GROUP));
    // No key may be written on a refusal, or the tutorial would count as seen and be lost once its
    // group does exist.
    EXPECT_FALSE(PlayerPrefsManager::HasKey("tuto_1"));
    EXPECT_FALSE(Tutorial()->isPlaying());
}

TEST(TutorialRules, DueByClearedLevelAndWhetherSeen) {
    struct Case {
        E_Type eType;
        int nCleared;
        bool bShown;
        bool bDue;
    };
    // The cases sit at the edges of each rule: THUMBNAIL is due at 0 cleared levels but not at 1,
    // COMPLETE_PIXEL at 1 but neither at 0 nor at 2, and SKIN still at 57. A tutorial already
    // shown is not due even where the level count would allow it.
    for (const Case c :
         {Case{E_Type::THUMBNAIL, 0, false, true}, Case{E_Type::THUMBNAIL, 1, false, false},
          Case{E_Type::PIXEL_GROUP, 0, false, true}, Case{E_Type::INGAME, 0, true, false},
          Case{E_Type::INGAME, 3, false, false}, Case{E_Type::COMPLETE_PIXEL, 0, false, false},
          Case{E_Type::COMPLETE_PIXEL, 1, false, true}, Case{E_Type::COMPLETE_PIXEL, 2, false, false},
          Case{E_Type::SKIN, 57, false, true}, Case{E_Type::SKIN, 0, true, false}}) {
        EXPECT_EQ(TutorialManager::IsDueFor(c.eType, c.nCleared, c.bShown), c.bDue)
            << TutorialManager::KeyOf(c.eType) << " cleared " << c.nCleared << " shown " << c.bShown;
    }
}

/// A player with a number of cleared levels, on the picture screen of the level just cleared.
class ClearedPlayer : public TutorialFixture, public ::testing::WithParamInterface<int> {
protected:
    void Prepare() override {
        // The base step is kept, so the seen tutorials are cleared here too and the level count
        // alone decides the outcome.
        TutorialFixture::Prepare();
        UserInfo::Instance()->SetClearLevel(GetParam());
    }
};

TEST_P(ClearedPlayer, TheFinishedPictureIsExplainedOnlyAfterExactlyOneClearedLevel) {
    PixelLobby* screen = Map()->pixelLobby.Get();
    Map()->OnClickLevelStart(GetParam());
    test.StepSeconds(0.5);
    eng::Transform* picture = screen->imagePixel->transform();
    eng::Transform* home = picture->parent();
    const bool bShown = TutorialManager::Ask(E_Type::COMPLETE_PIXEL);
    // With 1 cleared level the tutorial shows; with 2 or 10 it is refused, and the picture must
    // then not be highlighted either.
    EXPECT_EQ(bShown, GetParam() == 1);
    EXPECT_EQ(HighlightManager::Instance()->IsRegisted(picture->gameObject()), bShown);
    if (bShown) {
        EXPECT_TRUE(Tutorial()->goCompletePixel->activeInHierarchy());
        ASSERT_TRUE(driver.Tap(Tutorial()->buttonClose.Get()));
        EXPECT_EQ(picture->parent(), home);
        EXPECT_FALSE(Tutorial()->isShown());
    }
}

// Names the runs Cleared1, Cleared2 and Cleared10.
INSTANTIATE_TEST_SUITE_P(Levels, ClearedPlayer, ::testing::Values(1, 2, 10),
                         [](const auto& info_) { return "Cleared" + std::to_string(info_.param); });

} // namespace
} // namespace lobby_test
