#include "ui/UiFactory.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "ui/art/Theme.h"

eng::Canvas* UiFactory::Canvas(const std::string& name, int sortingOrder, eng::Transform* parent) {
    eng::SceneObject* object = eng::SceneObject::Create(name, parent);
    object->SetLayer(eng::Layers::NameToLayer("UI"));
    object->transform()->SetRect({GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT});
    auto* canvas = object->AddComponent<eng::Canvas>();
    canvas->sortingOrder = sortingOrder;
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
    if (sprite && !sprite->Border().IsZero()) {
        image->type = eng::Image::Type::Sliced;
    }
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    return image;
}

eng::Text* UiFactory::Label(const std::string& name, eng::Transform* parent, const std::string& text,
                            int fontSize, eng::Color color, eng::Vector2 position, eng::Vector2 size,
                            const std::string& language, bool bold) {
    auto* label = Node(name, parent, position, size)->AddComponent<eng::Text>();
    eng::FontLibrary& fonts = eng::FontLibrary::Instance();
    eng::FontPtr font = fonts.FindForLanguage(language);
    if (bold && font) {
        if (eng::FontPtr boldFace = fonts.LoadFamily(font->FamilyName(), true)) {
            font = boldFace;
        }
    }
    label->SetFont(std::move(font));
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    return label;
}

eng::Button* UiFactory::TextButton(const std::string& name, eng::Transform* parent, art::E_Button kind,
                                   const std::string& caption, eng::Vector2 position, eng::Vector2 size) {
    // The shadow, face and caption are children, so pressing shrinks them together.
    eng::SceneObject* root = Node(name, parent, position, size);
    Picture("Shadow", root->transform(), art::UiSprites::Shadow(), {0, -art::Theme::SHADOW_OFFSET}, size);
    eng::Image* face = Picture("Face", root->transform(), art::UiSprites::Button(kind), {0, 0}, size);
    auto* button = root->AddComponent<eng::Button>();
    button->targetGraphic = face;
    if (!caption.empty()) {
        Label("Caption", root->transform(), caption, art::Theme::FONT_BUTTON, art::Theme::TEXT_LIGHT,
              {0, art::Theme::BUTTON_LIP * 0.5f}, size);
    }
    return button;
}
