/*
 * Checks the start screen in two states: a held boot in Japanese, before and after the string
 * table loads, and a boot stopped by an error, drawn offscreen at 720 x 1280. The error tests go
 * through the supported languages and four failure kinds, compare the message with the built-in
 * text, and lay it out again with the label's own settings. They then draw the screen with and
 * without its texts and compare the two pictures pixel by pixel. The rectangle helpers turn
 * interface positions into screen pixels, so that layout and drawn pixels can be compared
 * directly.
 */
#include "RealContainerScene.h"

#include "boot/Container.h"
#include "boot/InitScreen.h"
#include "data/FontManager.h"
#include "data/LanguageTable.h"
#include "data/LocalizationFallbackText.h"
#include "data/LocalizationManager.h"
#include "data/TableManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRunCache.h"
#include "engine/ui/Button.h"
#include "frame/Utility.h"
#include "ui/LocalizationText.h"
#include "ui/art/Theme.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

using Row = Table_stringtableRow;
using eng::SystemLanguage;

// Gives null when the path names no object, so a caller has to check before using the label.
LocalizationText* LabelAt(InitScreen& screen, std::string_view path) {
    eng::Transform* found = screen.transform()->Find(path);
    return found ? found->gameObject()->GetComponent<LocalizationText>() : nullptr;
}

class JapaneseStartScreen : public boot_test::RealContainerScene {
protected:
    [[nodiscard]] std::string Locale() const override { return "ja_JP.UTF-8"; }
};

TEST_F(JapaneseStartScreen, ShowsItsTextsInJapaneseInAFontThatCoversThem) {
    eng::SceneManager::LoadScene(ContainerScene::NAME);
    // The boot is stopped before it can remove the start screen; `screen` and `subtitle` point
    // into that screen and are used to the end of the test.
    HoldOnTheStartScreen();
    ASSERT_TRUE(Container::Instance()->initScreen);
    InitScreen& screen = *Container::Instance()->initScreen;
    LocalizationText* subtitle = LabelAt(screen, "Subtitle");
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->text(), *LocalizationFallbackText::Find(Row::GAME_SUBTITLE, SystemLanguage::Japanese))
        << "the built-in text shows before the tables are loaded";
    // Every text on the start screen is a string-table text.
    for (eng::Text* label : screen.gameObject()->GetComponentsInChildren<eng::Text>(true)) {
        const auto* localized = dynamic_cast<const LocalizationText*>(label);
        ASSERT_NE(localized, nullptr) << label->name() << " is not a localized label";
        EXPECT_NE(localized->stringTableID, 0) << label->name();
    }

    // Gives up after 600 frames. With 5 ms of sleep after each one that is at least 3 seconds of
    // real time for the tables to load, and a boot that never loads them fails the assertion below
    // instead of hanging.
    for (int frame = 0; frame < 600 && !TableManager::Instance()->Table<Row>(); ++frame) {
        test.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(TableManager::Instance()->Table<Row>(), nullptr) << "the boot never loaded the tables";
    // The held boot keeps its start screen; with the tables in, the subtitle is the table's own text.
    test.StepFrames(1);
    // Asked again before `subtitle` is read, since the label belongs to the start screen and would
    // be gone with it.
    ASSERT_TRUE(Container::Instance()->initScreen);
    EXPECT_EQ(subtitle->text(), TableManager::Instance()->Get<Row>(Row::GAME_SUBTITLE)->Japanese);
}

/// A rectangle on the 720 x 1280 screen, in pixels from the lower left.
struct Box {
    // Y grows upwards, so `bottom` is the smaller of the two vertical values.
    float left, bottom, right, top;
    // Edges count as inside, and the margin widens the box on all four sides: with left = 10 and a
    // margin of 1, x = 9 is held and x = 8.9 is not.
    [[nodiscard]] bool Holds(float x, float y, float margin = 0.0f) const {
        return x >= left - margin && x <= right + margin && y >= bottom - margin && y <= top + margin;
    }
    // Shared edges are allowed, so a box holds another of exactly its own size and place.
    [[nodiscard]] bool Holds(const Box& inner) const {
        return inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
    }
    // The comparisons are strict, so boxes that merely touch do not overlap: one that ends at x =
    // 100 and one that starts there give 100 < 100, which is false.
    [[nodiscard]] bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

// The interface rectangle of an object (centred pivots, no scale), on a design-sized screen.
Box ScreenBox(const eng::Transform& transform) {
    // Positions are measured from the middle of the screen, hence the added 360 and 640. A 400 x
    // 100 object at (0, -200) has its centre at (360, 440) and gives left 160, bottom 390, right
    // 560, top 490. A scaled object or one with another pivot would come out wrong.
    const eng::Vector3 centre = transform.position();
    const eng::Vector2 size = transform.sizeDelta();
    const float x = 360.0f + centre.x;
    const float y = 640.0f + centre.y;
    return {x - size.x * 0.5f, y - size.y * 0.5f, x + size.x * 0.5f, y + size.y * 0.5f};
}

/// The start screen stopped by a boot failure, drawn offscreen at the design size, its data folder
/// under a long path as a player's might be.
class ErrorPanel : public boot_test::RealContainerScene {
protected:
    void SetUp() override {
        // The base set-up configures the package's real content, so it has to run before the empty
        // environment below replaces that.
        RealContainerScene::SetUp();
        // Content delivery without folders: the boot stops at once and nothing else moves on screen.
        AssetBundleManager::Configure(ContentEnvironment{});
        rendering = &test.engine().GetSystem<eng::RenderSystem>();
        auto renderer = eng::OffscreenRenderer::Create(720, 1280);
        // A failed assertion ends SetUp, and gtest then skips the test body, so a test that runs
        // can rely on `rendering` and `screen` being set.
        ASSERT_NE(renderer, nullptr);
        rendering->SetRenderer(std::move(renderer));
        eng::SceneManager::LoadScene(ContainerScene::NAME);
        test.StepFrames(60); // past the fade-in
        ASSERT_TRUE(Container::Instance()->initScreen);
        screen = Container::Instance()->initScreen.Get();
        ASSERT_TRUE(screen->IsShowingError());
    }
    // The base set-up calls this to install the platform. The folder's path is later put into the
    // error messages, where its length puts the wrapping and the shrinking to the test.
    [[nodiscard]] std::filesystem::path DataFolder() const override {
        return test.TempDir() / "home" / "a-player-with-a-rather-long-name" / ".local" / "share" / "glintra";
    }

    // Draws without stepping a frame, so two shots in a row differ by what the test itself
    // switched between them.
    [[nodiscard]] eng::TexturePtr Shot() {
        rendering->DrawFrame();
        return rendering->CaptureScreen({0, 0, 720, 1280});
    }

    // Neither pointer owns its object: the engine holds the render system, and the start screen
    // belongs to the loaded scene.
    eng::RenderSystem* rendering = nullptr;
    InitScreen* screen = nullptr;
};

// One channel off by more than 8 is enough. Red 100 against 108 still counts as the same colour,
// 100 against 109 does not, so slight shading noise is not taken for text.
bool Differs(eng::Color32 a, eng::Color32 b) {
    return std::abs(a.r - b.r) > 8 || std::abs(a.g - b.g) > 8 || std::abs(a.b - b.b) > 8;
}

// The rectangles are checked once, before the loops, and the messages are then checked for each
// language and failure kind against those same rectangles.
TEST_F(ErrorPanel, EveryMessageFitsInsideThePanelInEveryLanguage) {
    LocalizationText* message = screen->textError.Get();
    ASSERT_NE(message, nullptr);
    const Box panel = ScreenBox(*screen->goError->transform());
    const Box messageBox = ScreenBox(*message->transform());
    std::vector<LocalizationText*> captions;
    for (eng::Button* button : {screen->buttonRetry.Get(), screen->buttonQuit.Get()}) {
        const Box buttonBox = ScreenBox(*button->transform());
        EXPECT_TRUE(panel.Holds(buttonBox));
        EXPECT_FALSE(messageBox.Overlaps(buttonBox)) << "the message would hide behind a button";
        captions.push_back(button->gameObject()->GetComponentInChildren<LocalizationText>());
        ASSERT_NE(captions.back(), nullptr);
        EXPECT_TRUE(buttonBox.Holds(ScreenBox(*captions.back()->transform())));
    }
    EXPECT_TRUE(panel.Holds(messageBox));
    // Text may be drawn in these three rectangles. The panel is left out on purpose: text that
    // spills from the message box onto the bare panel has to count as outside.
    std::vector<Box> allowed{messageBox};
    for (const LocalizationText* caption : captions) {
        allowed.push_back(ScreenBox(*caption->transform()));
    }
    std::vector<LocalizationText*> texts = captions;
    texts.push_back(message);

    const std::string path = eng::Platform::persistentDataPath().string();
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        // The language is set before the fonts are initialised, and ShowError comes after both, so
        // text and font belong to the language under test.
        LocalizationManager::Instance()->SetCurrentLanguage(language.code);
        FontManager::Instance()->Initialize();
        for (E_BootFailure kind : {E_BootFailure::NO_CONNECTION, E_BootFailure::DAMAGED_FILES,
                                   E_BootFailure::FOLDER_NOT_WRITABLE, E_BootFailure::BROKEN_TABLE}) {
            SCOPED_TRACE(std::string(language.tag) + " kind " + std::to_string(static_cast<int>(kind)));
            screen->ShowError(kind);
            const std::string* expected =
                LocalizationFallbackText::Find(InitScreen::MessageID(kind), language.code);
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(message->text(), Utility::Format(*expected, {path}));
            ASSERT_NE(message->font(), nullptr);
            // Coverage is asked of the message with an empty path, because the folder name is the
            // player's and not part of the translation.
            EXPECT_TRUE(message->font()->Covers(Utility::Format(*expected, {""})))
                << message->font()->FamilyName();

            // Laid out as drawn: every word whole, and not shrunk below the small type size.
            const eng::Vector2 box = message->transform()->sizeDelta();
            // Rendered with the label's own font, size, spacing and best-fit setting, so
            // `run.pixelSize` is the size the text ends up with after any shrinking.
            const eng::TextRun run =
                eng::TextRunCache::Render(*message->font(), message->text(), message->fontSize, box,
                                          message->lineSpacing, message->alignment, message->bestFit, 1.0f);
            std::vector<std::string_view> lines;
            // Measures at the final size and not at `fontSize`. A label that best fit has shrunk
            // would otherwise be measured too wide, and words would be reported as cut that are
            // whole on screen.
            const auto measure = [&](std::string_view text) {
                return message->font()->MeasureWidth(text, run.pixelSize);
            };
            EXPECT_TRUE(eng::TextLayout::Wrap(message->text(), static_cast<int>(box.x), measure, lines))
                << "a word was cut at " << run.pixelSize << " px";
            EXPECT_GE(run.pixelSize, art::Theme::FONT_SMALL);

            // What the texts draw, told from the panel without them, lies inside their own rectangles.
            const eng::TexturePtr shown = Shot();
            // The message and both captions are hidden together for the second shot, then shown
            // again at once, as the next round needs them visible.
            for (LocalizationText* text : texts) {
                text->gameObject()->SetActive(false);
            }
            const eng::TexturePtr bare = Shot();
            for (LocalizationText* text : texts) {
                text->gameObject()->SetActive(true);
            }
            int drawn = 0;
            int outside = 0;
            for (int y = 0; y < 1280; ++y) {
                for (int x = 0; x < 720; ++x) {
                    if (!Differs(shown->GetPixel32(x, y), bare->GetPixel32(x, y))) {
                        continue;
                    }
                    ++drawn;
                    // A pixel is judged by its centre. With the margin of 1 used below, a
                    // rectangle ending at x = 560 accepts pixel 560 (centre 560.5, limit 561) and
                    // refuses pixel 561 (centre 561.5), which leaves room for soft glyph edges.
                    const float px = static_cast<float>(x) + 0.5f;
                    const float py = static_cast<float>(y) + 0.5f;
                    const bool inside = std::any_of(allowed.begin(), allowed.end(),
                                                    [&](const Box& b) { return b.Holds(px, py, 1.0f); });
                    outside += inside ? 0 : 1;
                }
            }
            // Without this floor two blank shots would pass, since no differing pixel means none
            // outside.
            EXPECT_GT(drawn, 1000) << "the texts drew nothing";
            EXPECT_EQ(outside, 0) << "pixels drawn outside the texts' rectangles";
        }
    }
}

} // namespace
