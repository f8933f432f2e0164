/*
 * Assembles interface objects from small steps: Node makes a sized, placed object, Picture adds an
 * image to it, and MakeLabel adds a localized label. The two text buttons share ButtonWithCaption,
 * which stacks a shadow, a face and an optional caption under one root and hands the root to
 * MakeButton for the click handling. The kit buttons share one sound callback, kept in ButtonSound
 * and looked up when a click arrives, so it can be set before or after the buttons are made.
 */
#include "ui/UiFactory.h"

#include "data/FontManager.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "ui/art/Theme.h"

#include <functional>

eng::Canvas* UiFactory::Canvas(const std::string& name, int sortingOrder, eng::Transform* parent) {
    eng::SceneObject* object = eng::SceneObject::Create(name, parent);
    object->SetLayer(eng::Layers::NameToLayer("UI"));
    object->transform()->SetRect({GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT});
    auto* canvas = object->AddComponent<eng::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // The override is set just for a canvas made under a parent; a root canvas leaves it off.
    canvas->overrideSorting = parent != nullptr;
    return canvas;
}

eng::SceneObject* UiFactory::Node(const std::string& name, eng::Transform* parent, eng::Vector2 position,
                                  eng::Vector2 size) {
    eng::SceneObject* object = eng::SceneObject::Create(name, parent);
    object->transform()->SetRect(size);
    object->transform()->SetLocalPosition(position);
    return object;
}

eng::Image* UiFactory::Picture(const std::string& name, eng::Transform* parent, eng::SpritePtr sprite,
                               eng::Vector2 position, eng::Vector2 size, eng::Color color) {
    auto* image = Node(name, parent, position, size)->AddComponent<eng::Image>();
    // The border has to be read before the sprite is moved into the image below. A null sprite
    // skips the test and keeps the image's default type.
    if (sprite && !sprite->Border().IsZero()) {
        image->type = eng::Image::Type::Sliced;
    }
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    return image;
}

namespace {

// A localized label, configured before it is first enabled so that it fills once, with everything set.
LocalizationText* MakeLabel(const std::string& name, eng::Transform* parent, int fontSize, eng::Color color,
                            eng::Vector2 position, eng::Vector2 size,
                            const std::function<void(LocalizationText&)>& configure) {
    eng::SceneObject* object = UiFactory::Node(name, parent, position, size);
    // While the object is off, SetStringTableID stores the id without filling the label. Switching
    // the object on afterwards lets OnEnable do the filling with size, colour and text already in
    // place.
    object->SetActive(false);
    auto* label = object->AddComponent<LocalizationText>();
    label->fontSize = fontSize;
    label->SetColor(color);
    configure(*label);
    object->SetActive(true);
    return label;
}

// Returns a reference to one function-local static, so the setter and the click handlers work on
// the same callback. It is built on first use and therefore does not depend on the order in which
// globals are initialised.
std::function<void()>& ButtonSound() {
    static std::function<void()> onButtonSound;
    return onButtonSound;
}

// Room between a button's rim and its caption.
constexpr float kCaptionPadding = 20.0f;

eng::Button*
ButtonWithCaption(const std::string& name, eng::Transform* parent, art::E_Button kind, eng::Vector2 position,
                  eng::Vector2 size,
                  const std::function<LocalizationText*(eng::Transform*, eng::Vector2)>& caption) {
    // The shadow, face and caption are children, so pressing shrinks them together.
    eng::SceneObject* root = UiFactory::Node(name, parent, position, size);
    UiFactory::Picture("Shadow", root->transform(), art::UiSprites::Shadow(), {0, -art::Theme::SHADOW_OFFSET},
                       size);
    eng::Image* face =
        UiFactory::Picture("Face", root->transform(), art::UiSprites::Button(kind), {0, 0}, size);
    eng::Button* button = UiFactory::MakeButton(root, face);
    // The padding is taken off both sides in width but once in total in height. A button 250 wide
    // leaves 210 for the caption, and the height loses the lip plus 20, which is 10 at each end.
    const eng::Vector2 room{size.x - 2 * kCaptionPadding, size.y - art::Theme::BUTTON_LIP - kCaptionPadding};
    // The caption function returns null for a button without text, which then has just its shadow
    // and face.
    if (LocalizationText* label = caption(root->transform(), room)) {
        label->bestFit = true;
    }
    return button;
}

} // namespace

LocalizationText* UiFactory::Label(const std::string& name, eng::Transform* parent, int stringTableID,
                                   int fontSize, eng::Color color, eng::Vector2 position, eng::Vector2 size) {
    return MakeLabel(name, parent, fontSize, color, position, size,
                     [stringTableID](LocalizationText& label) { label.SetStringTableID(stringTableID); });
}

LocalizationText* UiFactory::Label(const std::string& name, eng::Transform* parent, const std::string& text,
                                   int fontSize, eng::Color color, eng::Vector2 position, eng::Vector2 size) {
    // Capturing the text by reference is fine because MakeLabel runs the function before it
    // returns and does not keep it.
    return MakeLabel(name, parent, fontSize, color, position, size,
                     [&text](LocalizationText& label) { label.SetText(text); });
}

LocalizationText* UiFactory::NumberLabel(const std::string& name, eng::Transform* parent,
                                         const std::string& text, int fontSize, eng::Color color,
                                         eng::Vector2 position, eng::Vector2 size) {
    LocalizationText* label = Label(name, parent, text, fontSize, color, position, size);
    // The label was enabled as a LOCALIZATION one, so it may already have taken the current
    // language's font. Turning it STATIC before setting the bold face makes later language
    // changes, and a wait still running, leave that face alone.
    label->eFontType = LocalizationText::E_FontType::STATIC;
    FontManager* fonts = FontManager::Instance();
    label->SetFont(fonts->GetBoldFont(fonts->GetFontForLanguage(eng::SystemLanguage::English)));
    return label;
}

eng::Button* UiFactory::TextButton(const std::string& name, eng::Transform* parent, art::E_Button kind,
                                   int captionID, eng::Vector2 position, eng::Vector2 size) {
    return ButtonWithCaption(
        name, parent, kind, position, size, [captionID](eng::Transform* root, eng::Vector2 room) {
            // Moving the caption by half the lip centres it in the height that remains once the
            // lip is taken off: 10 units stay free on the positive y side, and the lip plus 10 on
            // the other.
            return captionID == 0 ? nullptr
                                  : Label("Caption", root, captionID, art::Theme::FONT_BUTTON,
                                          art::Theme::TEXT_LIGHT, {0, art::Theme::BUTTON_LIP * 0.5f}, room);
        });
}

eng::Button* UiFactory::TextButton(const std::string& name, eng::Transform* parent, art::E_Button kind,
                                   const std::string& caption, eng::Vector2 position, eng::Vector2 size) {
    return ButtonWithCaption(
        name, parent, kind, position, size, [&caption](eng::Transform* root, eng::Vector2 room) {
            return caption.empty() ? nullptr
                                   : Label("Caption", root, caption, art::Theme::FONT_BUTTON,
                                           art::Theme::TEXT_LIGHT, {0, art::Theme::BUTTON_LIP * 0.5f}, room);
        });
}

eng::Button* UiFactory::MakeButton(eng::SceneObject* root, eng::Image* face) {
    auto* button = root->AddComponent<eng::Button>();
    button->targetGraphic = face;
    // Registering here, before the button is returned, puts the sound ahead of the listeners a
    // caller adds.
    button->AddListener([] {
        if (ButtonSound()) {
            ButtonSound()();
        }
    });
    return button;
}

void UiFactory::SetButtonSound(std::function<void()> onButtonSound_) {
    ButtonSound() = std::move(onButtonSound_);
}
