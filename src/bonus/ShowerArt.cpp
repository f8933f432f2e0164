/*
 * Paints the bomb, the catcher and the backdrop in code. Each getter keeps its sprite in a
 * function-local static, so the first call bakes the texture and later calls return the same
 * sprite. The draw functions work in design units with y pointing up, and the scale given to Bake
 * turns those units into texels.
 */
#include "bonus/ShowerArt.h"

#include "ui/art/Painter.h"
#include "ui/art/Sticker.h"
#include "ui/art/Theme.h"

namespace {

using art::Paint;
using art::Sticker;
using art::Theme;

// The bomb is drawn in a box of 100 units and baked into 96 texels, a scale of 0.96. BOX has to
// stay a float: 96 / 100 in whole numbers would be 0.
constexpr int BOMB_SIZE = 96;
constexpr float BOX = 100.0f;
constexpr int CATCHER_WIDTH = 240;
constexpr int CATCHER_HEIGHT = 64;
// The rounded ends keep their shape; the middle stretches to the narrow and the wide catcher.
constexpr int CATCHER_SLICE = 30;

// The body circle spans 10 to 74 in height (42 minus and plus 32), and Shaded gets the same two
// numbers, so the shading covers exactly the body. Move them together.
void DrawBomb(art::Painter& p_) {
    const eng::Color body = eng::Color::FromHex(0x3B3350);
    Sticker()
        .Part(Sticker::Capsule({62, 78}, {74, 90}, 5.0f), Paint::Solid(Theme::PANEL_BORDER))
        .Part(Sticker::RoundRect({52, 66, 20, 14}, 4), Paint::Solid(Theme::Darker(body, 0.1f)))
        .Part(Sticker::Circle({46, 42}, 32), Paint::Shaded(body, 10, 74))
        .Detail([](art::Painter& q_) {
            q_.FillCircle({78, 92}, 7, Paint::Solid(Theme::PRIMARY));
            q_.FillCircle({78, 92}, 3.5f, Paint::Solid(Theme::STAR));
            q_.Arc({46, 42}, 22, 5.0f, 105, 160, Paint::Solid(eng::Color(1, 1, 1, 0.55f)));
            q_.Line({34, 34}, {46, 46}, 5, Paint::Solid(Theme::WARNING));
            q_.Line({46, 34}, {34, 46}, 5, Paint::Solid(Theme::WARNING));
        })
        .Render(p_);
}

// The rim starts at 38 and the bowl ends at 46, so they overlap by 8 units and no gap shows. The
// bowl's corners end at x = 22 (4 plus a radius of 18), inside the 30-unit slice; rounder corners
// would need a wider slice.
void DrawCatcher(art::Painter& p_) {
    // A tray: a wide rounded bowl with a rim, coloured like the primary buttons.
    Sticker(3.0f)
        .Part(Sticker::RoundRect({4, 6, 232, 40}, 18), Paint::Shaded(Theme::PRIMARY, 6, 46))
        .Part(Sticker::RoundRect({0, 38, 240, 18}, 9),
              Paint::Shaded(Theme::Lighter(Theme::PRIMARY, 0.2f), 38, 56))
        .Detail([](art::Painter& q_) {
            q_.FillRoundedRect({16, 44, 208, 6}, 3, Paint::Solid(eng::Color(1, 1, 1, 0.6f)));
            q_.FillRoundedRect({20, 14, 200, 10}, 5, Paint::Solid(Theme::Darker(Theme::PRIMARY, 0.15f)));
        })
        .Render(p_);
}

// Half a texel per design unit: the gradient and clouds are soft, so a smaller texture loses nothing.
constexpr float BACKDROP_SCALE = 0.5f;
constexpr float DESIGN_WIDTH = 720.0f;
constexpr float DESIGN_HEIGHT = 1280.0f;

void DrawBackdrop(art::Painter& p_) {
    p_.FillRect({0, 0, DESIGN_WIDTH, DESIGN_HEIGHT},
                Paint::Vertical(Theme::BACKGROUND_BOTTOM, 0, Theme::BACKGROUND_TOP, DESIGN_HEIGHT));
    const eng::Color cloud(1, 1, 1, 0.55f);
    // The third number is the cloud's size factor, not a depth.
    for (const eng::Vector3 at : {eng::Vector3{120, 1010, 2.2f}, eng::Vector3{590, 860, 1.8f},
                                  eng::Vector3{210, 620, 1.5f}, eng::Vector3{560, 430, 2.0f}}) {
        Sticker::Cloud({at.x, at.y}, at.z)(p_, Paint::Solid(cloud), 0.0f);
    }
}

eng::SpritePtr Make(int nWidth_, int nHeight_, float nScale_, void (*draw_)(art::Painter&),
                    const char* strName_, eng::SpriteBorder border_) {
    auto sprite = eng::Sprite::Create(art::Painter::Bake(nWidth_, nHeight_, nScale_, draw_), {0.5f, 0.5f},
                                      1.0f, border_);
    sprite->name = strName_;
    return sprite;
}

} // namespace

eng::SpritePtr ShowerArt::Bomb() {
    static const eng::SpritePtr sprite =
        Make(BOMB_SIZE, BOMB_SIZE, BOMB_SIZE / BOX, &DrawBomb, "shower_bomb", {});
    return sprite;
}

// Baked at 360 × 640 texels; BACKDROP_SCALE as pixels per unit brings the sprite back to 720 ×
// 1280 units. Make fixes that value at 1, so it cannot be used here.
eng::SpritePtr ShowerArt::Backdrop() {
    static const eng::SpritePtr sprite = [] {
        auto made = eng::Sprite::Create(art::Painter::Bake(static_cast<int>(DESIGN_WIDTH * BACKDROP_SCALE),
                                                           static_cast<int>(DESIGN_HEIGHT * BACKDROP_SCALE),
                                                           BACKDROP_SCALE, &DrawBackdrop),
                                        {0.5f, 0.5f}, BACKDROP_SCALE, {});
        made->name = "shower_backdrop";
        return made;
    }();
    return sprite;
}

eng::SpritePtr ShowerArt::Catcher() {
    static const eng::SpritePtr sprite = Make(CATCHER_WIDTH, CATCHER_HEIGHT, 1.0f, &DrawCatcher,
                                              "shower_catcher", {CATCHER_SLICE, 0, CATCHER_SLICE, 0});
    return sprite;
}
