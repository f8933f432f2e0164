/*
 * Supplies the parts that popup templates are assembled from. Root comes first and makes the
 * full-screen object with its dimming picture and its show and hide clips; it needs the names of
 * the frames in advance, because the clips scale them by name. Once the popup component exists,
 * UseAnimator connects it to that animator. The other builders hang their parts under the
 * transform they are given and return what the template may want to store in the popup.
 */
#include "popups/PopupKit.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "popups/AnimatorPopup.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Theme.h"

#include <sstream>

namespace {

constexpr float kShowSeconds = 0.3f;
constexpr float kHideSeconds = 0.18f;
// Room the caption leaves inside a button for its rim and lip.
constexpr float kCaptionInset = 24.0f;

// Splits at commas without trimming: "SmallObject,LargeObject" gives two names, but a space after
// the comma would become part of the second name and no longer match its frame. An empty string
// gives no names, and the popup then only fades.
std::vector<std::string> SplitNames(const std::string& strNames_) {
    std::vector<std::string> names;
    std::stringstream stream(strNames_);
    std::string name;
    while (std::getline(stream, name, ',')) {
        names.push_back(name);
    }
    return names;
}

// Builds one show and one hide clip for the whole popup: the root's group fades, dimming picture
// included, while each named frame scales. The states carry AnimatorPopup's own name constants, so
// both sides agree on what to play.
std::shared_ptr<eng::AnimatorController> MakeController(const std::string& strFrames_) {
    eng::AnimationClipBuilder show(AnimatorPopup::POPUP_SHOW_ANIMATION_NAME);
    eng::AnimationClipBuilder hide(AnimatorPopup::POPUP_HIDE_ANIMATION_NAME);
    show.Length(kShowSeconds).GroupAlpha("", {{0.0f, 0.0f}, {0.15f, 1.0f}});
    hide.Length(kHideSeconds).GroupAlpha("", {{0.0f, 1.0f}, {kHideSeconds, 0.0f}});
    for (const std::string& frame : SplitNames(strFrames_)) {
        // The frame grows from 0.7 to 1.05 at 0.2 seconds and settles at 1. The fade is complete
        // at 0.15, so the overshoot is seen at full opacity.
        show.Scale(frame, {{0.0f, 0.7f}, {0.2f, 1.05f}, {kShowSeconds, 1.0f}});
        // Starts from the scale at which the show clip ends, as the alpha does, so closing a fully
        // shown popup begins without a jump.
        hide.Scale(frame, {{0.0f, 1.0f}, {kHideSeconds, 0.85f}});
    }
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState(AnimatorPopup::POPUP_SHOW_ANIMATION_NAME, show.Build());
    controller->AddState(AnimatorPopup::POPUP_HIDE_ANIMATION_NAME, hide.Build());
    return controller;
}

} // namespace

eng::SceneObject* PopupKit::Root(const std::string& strName_, eng::Transform* parent_,
                                 const std::string& strFrames_) {
    const eng::Vector2 screen{GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT};
    eng::SceneObject* root = UiFactory::Node(strName_, parent_, {0, 0}, screen);
    // Wider than any screen shape, so nothing beside the design area takes a press either.
    constexpr float kOversize = 4.0f;
    // Created first, so the frames added later lie over it. Its raycast target is left on, unlike
    // that of the decorations, because it has to catch presses.
    UiFactory::Picture("Dim", root->transform(), art::UiSprites::PlainRect(), {0, 0}, screen * kOversize,
                       art::Theme::DIM);
    // The clips' alpha curves address this group on the root itself.
    root->AddComponent<eng::CanvasGroup>();
    root->AddComponent<eng::Animator>()->SetController(MakeController(strFrames_));
    return root;
}

void PopupKit::UseAnimator(AnimatorPopup& popup_, eng::SceneObject& root_) {
    // Expects the object made by Root, which is where the animator was added.
    popup_.animatorRoot = root_.GetComponent<eng::Animator>();
}

eng::SceneObject* PopupKit::Frame(const std::string& strName_, eng::Transform* parent_,
                                  eng::Vector2 position_, eng::Vector2 size_) {
    eng::SceneObject* frame = UiFactory::Node(strName_, parent_, position_, size_);
    UiFactory::Picture("Shadow", frame->transform(), art::UiSprites::Shadow(),
                       {0, -art::Theme::SHADOW_OFFSET}, size_)
        ->raycastTarget = false;
    // The panel stays a raycast target while its shadow does not.
    UiFactory::Picture("Panel", frame->transform(), art::UiSprites::Panel(), {0, 0}, size_);
    return frame;
}

LocalizationText* PopupKit::Title(eng::Transform* frame_, eng::Vector2 frameSize_, int nStringTableID_) {
    const eng::Vector2 size{frameSize_.x * 0.78f, 104};
    // The ribbon straddles the frame's top edge: for a height of 900 its centre is at 450 - 6 =
    // 444, and with a height of 104 it reaches up to 496, 46 above the frame.
    eng::Image* ribbon =
        UiFactory::Picture("Ribbon", frame_, art::UiSprites::Ribbon(), {0, frameSize_.y * 0.5f - 6}, size);
    ribbon->raycastTarget = false;
    // The ribbon's face is its middle band, above the folded ends.
    return Label("Title", ribbon->transform(), nStringTableID_, art::Theme::FONT_HEADING,
                 art::Theme::TEXT_LIGHT, {0, 8}, {size.x - 150, 68});
}

eng::Button* PopupKit::CloseButton(eng::Transform* frame_, eng::Vector2 frameSize_) {
    const float size = art::Theme::BUTTON_HEIGHT_SMALL;
    // Half the button plus 6 in from the right and top edges, which leaves a margin of 6 on both
    // sides.
    const eng::Vector2 corner{frameSize_.x * 0.5f - size * 0.5f - 6, frameSize_.y * 0.5f - size * 0.5f - 6};
    eng::SceneObject* root = UiFactory::Node("ButtonX", frame_, corner, {size, size});
    UiFactory::Picture("Shadow", root->transform(), art::UiSprites::Shadow(), {0, -art::Theme::SHADOW_OFFSET},
                       {size, size})
        ->raycastTarget = false;
    eng::Image* face = UiFactory::Picture(
        "Face", root->transform(), art::UiSprites::RoundButton(art::E_Button::Warning), {0, 0}, {size, size});
    Icon("Icon", root->transform(), art::E_Icon::Close, {0, 3}, size * 0.55f);
    return UiFactory::MakeButton(root, face);
}

LocalizationText* PopupKit::Label(const std::string& strName_, eng::Transform* parent_, int nStringTableID_,
                                  int nFontSize_, eng::Color color_, eng::Vector2 position_,
                                  eng::Vector2 size_) {
    eng::SceneObject* object = UiFactory::Node(strName_, parent_, position_, size_);
    auto* label = object->AddComponent<LocalizationText>();
    label->stringTableID = nStringTableID_;
    label->fontSize = nFontSize_;
    // Texts differ in length between languages, so the font has to adapt to a box of fixed size.
    label->bestFit = true;
    label->SetColor(color_);
    return label;
}

PopupKit::LabelledButton PopupKit::Button(const std::string& strName_, eng::Transform* parent_,
                                          art::E_Button kind_, int nCaptionID_, eng::Vector2 position_,
                                          eng::Vector2 size_) {
    LabelledButton made;
    // The built-in text is left empty; the caption is added as a localized label, so it can follow
    // a language change.
    made.button = UiFactory::TextButton(strName_, parent_, kind_, "", position_, size_);
    // Raised by half the lip to sit on the button's face. The inset is taken on both sides of the
    // width but only once from the height: a width of 270 leaves 222.
    made.text = Label("Caption", made.button->transform(), nCaptionID_, art::Theme::FONT_BUTTON,
                      art::Theme::TEXT_LIGHT, {0, art::Theme::BUTTON_LIP * 0.5f},
                      {size_.x - kCaptionInset * 2, size_.y - kCaptionInset});
    return made;
}

PopupKit::LabelledButton PopupKit::IconButton(const std::string& strName_, eng::Transform* parent_,
                                              art::E_Button kind_, art::E_Icon icon_, int nCaptionID_,
                                              eng::Vector2 position_, eng::Vector2 size_) {
    // Starts from an ordinary captioned button, then adds the icon and moves the caption into the
    // space that remains.
    LabelledButton made = Button(strName_, parent_, kind_, nCaptionID_, position_, size_);
    // The icon stands closer to the rim than a caption would, leaving the caption more room.
    constexpr float kIconInset = 14.0f;
    const float icon = size_.y * 0.62f;
    const float lip = art::Theme::BUTTON_LIP * 0.5f;
    Icon("Icon", made.button->transform(), icon_, {-size_.x * 0.5f + kIconInset + icon * 0.5f, lip}, icon);
    // In a 300 by 100 button the icon is 62 wide and spans -136 to -74. The caption then runs from
    // -74 plus SPACE_XS to 136, and its centre is the midpoint of those edges.
    const float left = -size_.x * 0.5f + kIconInset + icon + art::Theme::SPACE_XS;
    const float right = size_.x * 0.5f - kIconInset;
    eng::Transform* caption = made.text->transform();
    caption->SetLocalPosition({(left + right) * 0.5f, lip, 0});
    // Only the width changes; the height set by Button is kept.
    caption->SetSizeDelta({right - left, caption->sizeDelta().y});
    return made;
}

eng::SceneObject* PopupKit::Icon(const std::string& strName_, eng::Transform* parent_, art::E_Icon icon_,
                                 eng::Vector2 position_, float nSize_) {
    eng::Image* image =
        UiFactory::Picture(strName_, parent_, art::Icons::Get(icon_), position_, {nSize_, nSize_});
    // Icons often lie on buttons, and must not take the press meant for what is under them.
    image->raycastTarget = false;
    return image->gameObject();
}
