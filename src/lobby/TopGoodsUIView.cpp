/*
 * Builds the goods bar from two plates of the same form, hearts on the left and coins on the
 * right, and stores their icons, buttons and labels in TopGoodsUI. Plate hands the icon and the
 * button back through reference parameters, and Build passes the same two variables both times, so
 * the heart's references have to be stored before the second call overwrites them.
 */
#include "lobby/TopGoodsUIView.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "lobby/TopGoodsUI.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

namespace {

using art::Theme;

constexpr eng::Vector2 PLATE{300.0f, 72.0f};
constexpr float ICON = 84.0f;

/// A dark plate with its icon overlapping the left end and a plus button at the right.
eng::Transform* Plate(const std::string& name_, eng::Transform* parent_, float nX_, art::E_Icon icon_,
                      eng::Transform*& transIcon_, eng::Button*& buttonAdd_) {
    eng::SceneObject* root = UiFactory::Node(name_, parent_, {nX_, 0}, PLATE);
    UiFactory::Picture("Plate", root->transform(), art::UiSprites::Plate(), {0, 0}, PLATE)->raycastTarget =
        false;
    // Measured from the plate's centre, the icon sits at -150 + 10 = -140 and the add button at
    // 150 - 8 = 142, so both reach past the plate's ends.
    eng::Image* icon = UiFactory::Picture("Icon", root->transform(), art::Icons::Get(icon_),
                                          {-PLATE.x * 0.5f + 10, 2}, {ICON, ICON});
    icon->raycastTarget = false;
    transIcon_ = icon->transform();
    buttonAdd_ = UiFactory::TextButton("Add", root->transform(), art::E_Button::Positive, 0,
                                       {PLATE.x * 0.5f - 8, 0}, {60, 60});
    UiFactory::Picture("Plus", buttonAdd_->transform(), art::Icons::Get(art::E_Icon::Plus), {0, 3}, {34, 34})
        ->raycastTarget = false;
    return root->transform();
}

} // namespace

TopGoodsUI* TopGoodsUIView::Build(eng::Transform* parent_) {
    eng::SceneObject* object =
        UiFactory::Node("TopGoods", parent_, {0, BAR_Y}, {GameConfig::DESIRED_WIDTH, 90});
    auto* goods = object->AddComponent<TopGoodsUI>();

    eng::Transform* transIcon = nullptr;
    eng::Button* buttonAdd = nullptr;
    eng::Transform* hearts =
        Plate("Hearts", object->transform(), -170.0f, art::E_Icon::Heart, transIcon, buttonAdd);
    goods->transHeartIcon = transIcon;
    goods->buttonAddHeart = buttonAdd;
    // The count sits on the heart; the countdown fills the plate.
    goods->textHeart = UiFactory::NumberLabel("Count", transIcon, "5", Theme::FONT_SMALL, Theme::TEXT_LIGHT,
                                              {0, -2}, {56, 32});
    // Shifted 18 to the right to keep clear of its neighbours: 160 wide, it spans -62 to 98,
    // between the icon's edge at -98 and the add button's at 112. The coin label uses the same
    // place.
    LocalizationText* time =
        UiFactory::Label("Time", hearts, "", Theme::FONT_BODY, Theme::TEXT_LIGHT, {18, 0}, {160, 48});
    time->bestFit = true;
    goods->textHeartTime = time;

    eng::Transform* coins =
        Plate("Coins", object->transform(), 170.0f, art::E_Icon::Coin, transIcon, buttonAdd);
    goods->transCoinIcon = transIcon;
    goods->buttonAddCoin = buttonAdd;
    // Starts at "0" because shownCoin reads this text as the start of a count.
    goods->textCoin =
        UiFactory::NumberLabel("Count", coins, "0", Theme::FONT_BODY, Theme::TEXT_LIGHT, {18, 0}, {160, 48});
    return goods;
}
