/*
 * Makes the whole demo in code: textures are painted cell by cell, and small helpers hang images
 * and labels under a parent transform. Build settles the fonts and the shared panel sprite first,
 * since the section builders take them as arguments, then sets up the world and passes one canvas
 * transform to the sections. Sections sit at fixed design coordinates, so moving one means
 * checking its neighbours. Motion and clicks happen later, through the components added here.
 */
#include "app/DemoScene.h"

#include "app/DemoBackKey.h"
#include "app/DemoCounter.h"
#include "app/DemoFillSweep.h"
#include "app/DemoMotion.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/platform/Platform.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace app {

namespace {

using eng::Color;
using eng::Image;
using eng::SceneObject;
using eng::Text;
using eng::TextAnchor;
using eng::Transform;
using eng::Vector2;

constexpr Color kBackground = Color::FromHex(0x151A30);
constexpr Color kPanel = Color::FromHex(0x232A4A);
constexpr Color kAccent = Color::FromHex(0x7FD1FF);
constexpr Color kMuted = Color::FromHex(0x8A93B8);
constexpr Color kTrack = Color::FromHex(0x33395C);

struct Fonts {
    eng::FontPtr regular;
    eng::FontPtr bold;
};

// ---- Art, drawn cell by cell -------------------------------------------------------------------------

// Rows from the top, one character per cell; '.' is clear, other characters pick a colour.
eng::SpritePtr PixelArt(std::initializer_list<std::string_view> rows, float pixelsPerUnit,
                        std::initializer_list<std::pair<char, Color>> palette) {
    // The first row sets the width of the whole picture, so there must be at least one row, and no
    // row may be shorter than the first because each is indexed up to that width.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.begin()->size());
    auto texture = std::make_shared<eng::Texture2D>(width, height);
    // Rows are given from the top but texture y counts up from the bottom, so the first of 8 rows
    // goes to y = 7 and the last to y = 0.
    int y = height - 1;
    for (std::string_view row : rows) {
        for (int x = 0; x < width; ++x) {
            // '.' has no palette entry, so clear cells are not written and rely on the new texture
            // starting out transparent.
            for (const auto& [key, color] : palette) {
                if (row[static_cast<std::size_t>(x)] == key) {
                    texture->SetPixel(x, y, color);
                }
            }
        }
        --y;
    }
    texture->Apply();
    return eng::Sprite::Create(texture, {0.5f, 0.5f}, pixelsPerUnit);
}

eng::SpritePtr HeartSprite() {
    return PixelArt({".XX...XX.", "XWXX.XXXX", "XWXXXXXXX", "XXXXXXXXX", ".XXXXXXX.", "..XXXXX..",
                     "...XXX...", "....X...."},
                    0.125f, {{'X', Color::FromHex(0xF0506E)}, {'W', Color::FromHex(0xFFD3DC)}});
}

// At 0.1 cells per unit a cell is 10 units wide, so the 9 by 8 grid measures 90 by 80, the size of
// the image BuildImages puts it in.
eng::SpritePtr InvaderSprite() {
    return PixelArt({"..X...X..", "...X.X...", "..XXXXX..", ".XX.X.XX.", "XXXXXXXXX", "X.XXXXX.X",
                     "X.X...X.X", "...X.X..."},
                    0.1f, {{'X', Color::FromHex(0x8CF08C)}});
}

// A white rounded panel with a lighter rim, nine-sliced at its 8-cell corners; images tint it.
eng::SpritePtr PanelSprite() {
    // The arcs lie in the outer 7 cells of each side, so the 8-cell border passed to Create holds
    // them whole and the middle cells, 8 to 15, can stretch without bending a corner. A larger
    // radius needs a larger border.
    constexpr int kSize = 24;
    constexpr float kRadius = 7.5f;
    auto texture = std::make_shared<eng::Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance outside the rounded rectangle's core, for the corner arcs.
            const float dx = std::max({kRadius - (x + 0.5f), (x + 0.5f) - (kSize - kRadius), 0.0f});
            const float dy = std::max({kRadius - (y + 0.5f), (y + 0.5f) - (kSize - kRadius), 0.0f});
            // Negative inside the edge, positive beyond it. Halfway along a side, cell 0 gives 7 -
            // 7.5 = -0.5; the corner cell (0, 0) gives about 9.9 - 7.5 = 2.4.
            const float outside = std::sqrt(dx * dx + dy * dy) - kRadius;
            // A ramp one cell wide smooths the arc: full at -0.5 or less, clear at 0.5 or more.
            // Cell (1, 2) lies about 0.31 outside and gets 0.19.
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            // Along a straight side this makes the rim two cells wide: cell 1 gives -1.5, cell 2
            // gives -2.5.
            const bool rim = outside > -2.0f;
            const float shade = rim ? 1.0f : 0.86f;
            texture->SetPixel(x, y, {shade, shade, shade, coverage});
        }
    }
    texture->filterMode = eng::FilterMode::Bilinear;
    texture->Apply();
    return eng::Sprite::Create(texture, {0.5f, 0.5f}, 1.0f, {8, 8, 8, 8});
}

// ---- Interface pieces --------------------------------------------------------------------------------

SceneObject* Node(const char* name, Transform* parent, Vector2 position, Vector2 size) {
    // The position is relative to the parent, so a label given {} sits in the middle of its panel
    // or button.
    SceneObject* object = SceneObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    object->transform()->SetRect(size);
    return object;
}

Image* AddImage(const char* name, Transform* parent, Vector2 position, Vector2 size, Color color,
                eng::SpritePtr sprite = {}) {
    Image* image = Node(name, parent, position, size)->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

Text* AddLabel(const char* name, Transform* parent, Vector2 position, Vector2 size, std::string text,
               const eng::FontPtr& font, int fontSize, Color color,
               TextAnchor alignment = TextAnchor::MiddleLeft) {
    Text* label = Node(name, parent, position, size)->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFont(font);
    label->fontSize = fontSize;
    label->SetColor(color);
    label->alignment = alignment;
    return label;
}

void AddHeading(const char* name, Transform* parent, float y, const char* text, const Fonts& fonts) {
    AddLabel(name, parent, {0.0f, y}, {640.0f, 34.0f}, text, fonts.bold, 24, kAccent);
    AddImage("Rule", parent, {0.0f, y - 22.0f}, {640.0f, 2.0f}, kTrack);
}

// ---- Sections ----------------------------------------------------------------------------------------

void BuildImages(Transform* canvas, const Fonts& fonts, const eng::SpritePtr& panel) {
    AddHeading("ImagesHeading", canvas, 500.0f, "Images", fonts);
    constexpr float y = 420.0f;
    AddImage("Plain", canvas, {-270.0f, y}, {90.0f, 90.0f}, Color::FromHex(0xF08A5D));
    // A white tint keeps the sprite's own colours. The 90 by 80 size already has the grid's 9:8
    // ratio, so preserveAspect matters only once the size changes.
    Image* art = AddImage("Sprite", canvas, {-160.0f, y}, {90.0f, 80.0f}, Color::White(), InvaderSprite());
    art->preserveAspect = true;
    Image* sliced = AddImage("Sliced", canvas, {10.0f, y}, {200.0f, 90.0f}, kPanel, panel);
    sliced->type = Image::Type::Sliced;
    AddLabel("Label", sliced->transform(), {}, {200.0f, 90.0f}, "nine-sliced", fonts.regular, 22,
             Color::White(), TextAnchor::MiddleCenter);
    Image* turned = AddImage("Rotated", canvas, {170.0f, y}, {64.0f, 64.0f}, Color::FromHex(0xB48CF0));
    turned->transform()->SetLocalRotation(30.0f);
    // Only the caption belongs to the canvas. The heart is a world object from BuildWorld, also
    // placed at x = 270, so move the two together.
    AddLabel("WorldCaption", canvas, {270.0f, y - 62.0f}, {120.0f, 24.0f}, "world sprite", fonts.regular, 16,
             kMuted, TextAnchor::MiddleCenter);
}

void BuildFills(Transform* canvas, const Fonts& fonts) {
    AddHeading("FillsHeading", canvas, 340.0f, "Filled images", fonts);
    struct Fill {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 size;
    };
    // The last entry gets the sweep by its position, so new fills belong before it. Keep the size
    // equal to the number of rows: a missing row would be zeroed and would take the sweep instead.
    constexpr std::array<Fill, 8> kFills{{
        {Image::FillMethod::Horizontal, 0, 0.25f, {70.0f, 50.0f}},
        {Image::FillMethod::Horizontal, 0, 0.5f, {70.0f, 50.0f}},
        {Image::FillMethod::Horizontal, 1, 0.75f, {70.0f, 50.0f}},
        {Image::FillMethod::Vertical, 0, 0.33f, {50.0f, 70.0f}},
        {Image::FillMethod::Vertical, 1, 0.66f, {50.0f, 70.0f}},
        {Image::FillMethod::Radial360, 0, 0.3f, {64.0f, 64.0f}},
        {Image::FillMethod::Radial360, 2, 0.7f, {64.0f, 64.0f}},
        {Image::FillMethod::Radial360, 0, 0.0f, {64.0f, 64.0f}}, // swept by a routine
    }};
    constexpr float y = 265.0f;
    for (std::size_t i = 0; i < kFills.size(); ++i) {
        const Fill& fill = kFills[i];
        const Vector2 at{-285.0f + 81.0f * static_cast<float>(i), y};
        AddImage("Track", canvas, at, fill.size, kTrack);
        Image* image = AddImage("Fill", canvas, at, fill.size, Color::FromHex(0x4FC3A1));
        image->type = Image::Type::Filled;
        image->fillMethod = fill.method;
        image->fillOrigin = fill.origin;
        image->fillAmount = fill.amount;
        const bool swept = i + 1 == kFills.size();
        if (swept) {
            image->SetColor(Color::FromHex(0xE3A13B));
            // The sweep's routine ends at once on an empty image, so the reference is set right
            // after the component is added. From then on the routine overwrites the table's 0.0
            // each frame.
            image->gameObject()->AddComponent<DemoFillSweep>()->image = image;
        }
        const std::string caption =
            swept ? "sweep" : std::to_string(static_cast<int>(std::lround(fill.amount * 100))) + "%";
        AddLabel("Caption", canvas, {at.x, y - 52.0f}, {80.0f, 22.0f}, caption, fonts.regular, 16, kMuted,
                 TextAnchor::MiddleCenter);
    }
}

// The button that counts its clicks.
void BuildButton(Transform* canvas, const Fonts& fonts, const eng::SpritePtr& panel) {
    AddHeading("InputHeading", canvas, 185.0f, "Button and motion", fonts);
    SceneObject* buttonObject = Node("Button", canvas, DemoScene::kButtonCentre, {240.0f, 76.0f});
    Image* face = buttonObject->AddComponent<Image>();
    face->SetSprite(panel);
    face->type = Image::Type::Sliced;
    face->SetColor(Color::FromHex(0x4C7BD9));
    auto* button = buttonObject->AddComponent<eng::Button>();
    button->targetGraphic = face;
    auto* counter = buttonObject->AddComponent<DemoCounter>();
    counter->image = face;
    counter->label = AddLabel("Label", buttonObject->transform(), {}, {240.0f, 76.0f}, "Tap me", fonts.bold,
                              30, Color::White(), TextAnchor::MiddleCenter);
    // The listener keeps an eng::Ref, not the bare pointer: once the counter is destroyed, Get
    // gives null and a late click does nothing.
    eng::Ref<DemoCounter> counterRef = counter;
    button->AddListener([counterRef] {
        if (DemoCounter* target = counterRef.Get()) {
            target->OnClick();
        }
    });
}

// A panel going to and fro on a track with a trail, and sparks at the track's end.
void BuildMotion(Transform* canvas, const eng::SpritePtr& panel) {
    // The track spans x 20 to 300. The mover's centre runs from 40 to 280, so its 36-wide face,
    // when upright, stays between 22 and 298.
    AddImage("Track", canvas, {160.0f, DemoScene::kButtonCentre.y}, {280.0f, 6.0f}, kTrack);
    // The mover's trail comes before its image among its components, so it draws under it.
    SceneObject* mover = Node("Mover", canvas, {40.0f, DemoScene::kButtonCentre.y}, {36.0f, 36.0f});
    auto* trail = mover->AddComponent<eng::TrailRenderer>();
    trail->startColor = Color::FromHex(0xE3A13B, 0.8f);
    trail->endColor = Color::FromHex(0xE3A13B, 0.0f);
    trail->startWidth = 20.0f;
    trail->endWidth = 2.0f;
    trail->time = 0.4f;
    trail->minVertexDistance = 4.0f;
    Image* moverFace = mover->AddComponent<Image>();
    moverFace->SetSprite(panel);
    moverFace->type = Image::Type::Sliced;
    moverFace->SetColor(Color::FromHex(0xE3A13B));
    // Period and spin keep DemoMotion's defaults: 1.5 s one way at 90 degrees a second turns the
    // panel 135 degrees per crossing.
    auto* motion = mover->AddComponent<DemoMotion>();
    motion->from = {40.0f, DemoScene::kButtonCentre.y};
    motion->to = {280.0f, DemoScene::kButtonCentre.y};
    // Sparks rising from the end of the track.
    SceneObject* sparks = Node("Sparks", canvas, {300.0f, DemoScene::kButtonCentre.y + 10.0f}, {});
    auto* particles = sparks->AddComponent<eng::ParticleSystem>();
    particles->rateOverTime = 24.0f;
    particles->startSpeed = {40.0f, 90.0f};
    particles->startSize = {5.0f, 9.0f};
    particles->startLifetime = {0.6f, 1.0f};
    particles->spread = 50.0f;
    particles->gravity = 60.0f;
    particles->endSizeMultiplier = 0.3f;
    particles->SetStartColorRange(Color::FromHex(0xFFE08A), Color::FromHex(0xF08A5D));
    particles->colorOverLifetimeEnd = Color::White().WithAlpha(0.0f);
}

// One line per display language, the system's language marked.
void BuildLanguages(Transform* canvas, const Fonts& fonts) {
    AddHeading("LanguagesHeading", canvas, 20.0f, "Nine languages", fonts);
    using eng::SystemLanguage;
    struct Line {
        SystemLanguage language;
        const char* code; // for fontconfig
        const char* name;
        const char* sentence;
    };
    // Keep the size equal to the number of rows: a missing row would be zeroed, and its null name
    // would be turned into a std::string, which is undefined.
    constexpr std::array<Line, 9> kLines{{
        {SystemLanguage::English, "en", "English", "Every pixel comes home"},
        {SystemLanguage::Korean, "ko", "한국어", "모든 픽셀이 집으로 돌아와요"},
        {SystemLanguage::Japanese, "ja", "日本語", "すべてのピクセルが帰ってくる"},
        {SystemLanguage::ChineseSimplified, "zh-cn", "简体中文", "每一个像素都回家了"},
        {SystemLanguage::ChineseTraditional, "zh-tw", "繁體中文", "每一個像素都回家了"},
        {SystemLanguage::Thai, "th", "ภาษาไทย", "พิกเซลทุกจุดกลับบ้านแล้ว"},
        {SystemLanguage::German, "de", "Deutsch", "Jedes Pixel kehrt heim – schön!"},
        {SystemLanguage::French, "fr", "Français", "Chaque pixel rentre à la maison"},
        {SystemLanguage::Spanish, "es", "Español", "¡Cada píxel vuelve a casa!"},
    }};
    eng::FontLibrary& library = eng::FontLibrary::Instance();
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        const Line& line = kLines[i];
        // Rows step down by 56, from -30 to -30 - 8 * 56 = -478. The highlight is 50 high, less
        // than one step, so it stays clear of the neighbouring lines.
        const float y = -30.0f - 56.0f * static_cast<float>(i);
        // The highlight is added before the labels so that it lies behind them. A system language
        // outside the table leaves every line unmarked.
        if (line.language == eng::Platform::systemLanguage()) {
            AddImage("Highlight", canvas, {0.0f, y}, {660.0f, 50.0f}, kPanel);
        }
        const eng::FontPtr font = library.FindForLanguage(line.code);
        // A language without a font still gets its line in the interface font, while the
        // right-hand column tests `font` itself and shows "(none)".
        const eng::FontPtr shown = font ? font : fonts.regular;
        AddLabel("Language", canvas, {-235.0f, y}, {170.0f, 44.0f}, line.name, shown, 24, kAccent);
        Text* sentence = AddLabel("Sentence", canvas, {25.0f, y}, {340.0f, 44.0f}, line.sentence, shown, 26,
                                  Color::White());
        sentence->bestFit = true;
        Text* family =
            AddLabel("Font", canvas, {255.0f, y}, {150.0f, 20.0f}, font ? font->FamilyName() : "(none)",
                     fonts.regular, 14, kMuted, TextAnchor::MiddleRight);
        family->bestFit = true;
    }
}

void BuildFooter(Transform* canvas, const Fonts& fonts) {
    SceneObject* faded = Node("Faded", canvas, {0.0f, -570.0f}, {640.0f, 60.0f});
    // The group's alpha covers its children too, so the panel and the note below keep opaque
    // colours of their own.
    faded->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    AddImage("Panel", faded->transform(), {}, {640.0f, 60.0f}, kPanel);
    AddLabel("Note", faded->transform(), {}, {620.0f, 60.0f}, "canvas group at 50% alpha  ·  Esc quits",
             fonts.regular, 20, Color::White(), TextAnchor::MiddleCenter);
}

// A second canvas sorted above the first: its badge overlaps the title.
void BuildOverlay(const Fonts& fonts, const eng::SpritePtr& panel) {
    SceneObject* overlay = SceneObject::Create("Overlay");
    overlay->transform()->SetRect({eng::Screen::kDesignWidth, eng::Screen::kDesignHeight});
    overlay->AddComponent<eng::Canvas>()->sortingOrder = 10;
    // Before its rotation the badge spans x 175 to 325, and the title's box in Build ends at x =
    // 200, so the two share a strip where the sorting order shows.
    Image* badge = AddImage("Badge", overlay->transform(), {250.0f, 590.0f}, {150.0f, 54.0f},
                            Color::FromHex(0xE0566B), panel);
    badge->type = Image::Type::Sliced;
    badge->transform()->SetLocalRotation(-8.0f);
    AddLabel("Label", badge->transform(), {}, {150.0f, 54.0f}, "overlay", fonts.bold, 24, Color::White(),
             TextAnchor::MiddleCenter);
}

void BuildWorld() {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<eng::Camera>()->backgroundColor = kBackground;
    SceneObject* heart = SceneObject::Create("Heart");
    // Only a starting value, the midpoint of the path: the first step of DemoMotion's routine
    // moves the heart to `from`, at y = 430.
    heart->transform()->SetLocalPosition({270.0f, 420.0f});
    heart->AddComponent<eng::SpriteRenderer>()->sprite = HeartSprite();
    auto* motion = heart->AddComponent<DemoMotion>();
    motion->from = {270.0f, 430.0f};
    motion->to = {270.0f, 410.0f};
    // Sweep sets the rotation every frame, and the default spin would turn the heart; zero keeps
    // it upright.
    motion->spin = 0.0f;
}

Fonts InterfaceFonts() {
    eng::FontLibrary& library = eng::FontLibrary::Instance();
    Fonts fonts{library.LoadFamily("DejaVu Sans"), library.LoadFamily("DejaVu Sans", true)};
    // Regular is settled before bold because bold falls back to it. If the library finds no font
    // for English either, both stay empty.
    if (!fonts.regular) {
        fonts.regular = library.FindForLanguage("en");
    }
    if (!fonts.bold) {
        fonts.bold = fonts.regular;
    }
    return fonts;
}

} // namespace

void DemoScene::Build() {
    const Fonts fonts = InterfaceFonts();
    // One sprite serves every sliced image in the scene; each image's tint gives it its colour.
    const eng::SpritePtr panel = PanelSprite();
    BuildWorld();

    SceneObject* root = SceneObject::Create("Interface");
    root->transform()->SetRect({eng::Screen::kDesignWidth, eng::Screen::kDesignHeight});
    root->AddComponent<eng::Canvas>();
    // Parent of every section but the world and the overlay. Positions under it count from the
    // centre of the design rect, with y upwards.
    Transform* canvas = root->transform();
    AddLabel("Title", canvas, {-60.0f, 590.0f}, {520.0f, 60.0f}, "Glintra engine", fonts.bold, 46,
             Color::White());
    AddLabel("Subtitle", canvas, {-60.0f, 548.0f}, {520.0f, 28.0f},
             "a demonstration of images, text and input", fonts.regular, 20, kMuted);
    BuildImages(canvas, fonts, panel);
    BuildFills(canvas, fonts);
    BuildButton(canvas, fonts, panel);
    BuildMotion(canvas, panel);
    BuildLanguages(canvas, fonts);
    BuildFooter(canvas, fonts);
    BuildOverlay(fonts, panel);
    root->AddComponent<DemoBackKey>();
    eng::Log::Info("demo", "scene built");
}

} // namespace app
