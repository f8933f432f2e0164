#include "ui/CommonResourceBuilder.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "frame/Debug.h"
#include "ui/CommonResource.h"
#include "ui/UiFactory.h"
#include "ui/art/ButtonSkinCatalog.h"
#include "ui/art/Icons.h"
#include "ui/art/UiSprites.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// A level colour text (bottom row first) as a texture with one cell per picture cell.
eng::SpritePtr PictureSprite(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return nullptr;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        const int w = json.at("w").get<int>();
        const int h = json.at("h").get<int>();
        const auto& pixels = json.at("pixels");
        if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * h) {
            throw std::runtime_error("size does not match the cells");
        }
        auto texture = std::make_shared<eng::Texture2D>(w, h);
        for (int i = 0; i < w * h; ++i) {
            const auto& cell = pixels[static_cast<std::size_t>(i)];
            auto channel = [&cell](const char* key) { return std::stof(cell.at(key).get<std::string>()); };
            texture->SetPixel(i % w, i / w, {channel("r"), channel("g"), channel("b"), channel("a")});
        }
        texture->Apply();
        return eng::Sprite::Create(texture);
    } catch (const std::exception& e) {
        Debug::LogError(file.string() + " is not a level picture: " + e.what());
        return nullptr;
    }
}

ObjectTemplate DecreaseHeartTemplate() {
    return ObjectTemplate::Of<eng::Animator>("decrease_heart", [](eng::Transform* parent) {
        eng::Image* heart = UiFactory::Picture("decrease_heart", parent, art::Icons::Get(art::E_Icon::Heart),
                                               {0, 0}, {64, 64});
        auto controller = std::make_shared<eng::AnimatorController>();
        controller->AddState("decrease_heart", eng::AnimationClipBuilder("decrease_heart")
                                                   .Length(0.6f)
                                                   .LocalPosition("", {{0.0f, {0, 0, 0}}, {0.6f, {0, 90, 0}}})
                                                   .Scale("", {{0.0f, 1.0f}, {0.15f, 1.3f}, {0.6f, 0.8f}})
                                                   .Alpha("", {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 0.0f}})
                                                   .Build());
        auto* animator = heart->gameObject()->AddComponent<eng::Animator>();
        animator->SetController(controller);
        return animator;
    });
}

} // namespace

CommonResource* CommonResourceBuilder::Build() {
    // Scene singletons made in a build register when it ends, so keep the pointer rather than ask Instance.
    auto* resource = eng::SceneObject::Create("CommonResource")->AddComponent<CommonResource>();
    Fill(resource);
    return resource;
}

std::vector<eng::SpritePtr> CommonResourceBuilder::LoadPixelResources(const std::filesystem::path& folder) {
    std::vector<eng::SpritePtr> sprites;
    for (int level = 1;; ++level) {
        const std::filesystem::path file = folder / (std::to_string(level) + ".json");
        if (!std::filesystem::exists(file)) {
            break;
        }
        sprites.push_back(PictureSprite(file));
    }
    return sprites;
}

void CommonResourceBuilder::Fill(CommonResource* resource) {
    resource->spritePublicRect = art::UiSprites::PlainRect();
    resource->arrPixelResource = LoadPixelResources(eng::Platform::packagePath() / "pictures");
    resource->prefabDecreaseHeart = DecreaseHeartTemplate();
    for (const art::SkinArt& skin : art::ButtonSkinCatalog::All()) {
        ButtonSkinInfo info{skin, {}};
        for (const std::string& sound : skin.tapSounds) {
            if (auto clip = eng::AudioClip::LoadWav((eng::Platform::packagePath() / sound).string())) {
                info.audioClip.push_back(std::move(clip));
            }
        }
        resource->arrButtonSkin.push_back(std::move(info));
    }
}

