/*
 * Builds the scene's shared resource object and fills it with sources to load from rather than
 * loaded art. Build creates the component and passes it to Fill, which sets the kit's sprite
 * folder, the level pictures, the heart template and the skins. Pictures are only counted here;
 * the loader given to CommonResource calls LoadPixelResource when a level is first requested.
 */
#include "ui/CommonResourceBuilder.h"

#include "engine/animation/AnimationClipBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/PngCodec.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "frame/Debug.h"
#include "ui/CommonResource.h"
#include "ui/UiFactory.h"
#include "ui/art/BakedArt.h"
#include "ui/art/ButtonSkinCatalog.h"
#include "ui/art/Icons.h"
#include "ui/art/UiSprites.h"

namespace {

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
        // The animator sits on the picture's own object, the root of the template, because
        // DecreaseHeartManager looks for it there.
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

void CommonResourceBuilder::SetUpPixelResources(CommonResource* resource_,
                                                const std::filesystem::path& folder_) {
    // Captures the folder by value: a copy of this function lives on in the picture loader after
    // this call has returned.
    const auto file = [folder_](int nLevel_) { return folder_ / (std::to_string(nLevel_) + ".png"); };
    int count = 0;
    std::error_code error;
    // Counting stops at the first gap: with 1.png, 2.png and 4.png the count is 2 and level 4 has
    // no picture. The error code form makes a file system error end the count instead of throwing.
    while (std::filesystem::is_regular_file(file(count + 1), error)) {
        ++count;
    }
    resource_->SetPixelResources(count, [file](int nLevel_) { return LoadPixelResource(file(nLevel_)); });
}

eng::SpritePtr CommonResourceBuilder::LoadPixelResource(const std::filesystem::path& file_) {
    const eng::TexturePtr texture = eng::PngCodec::ReadFile(file_.string());
    // Null is passed on, so CommonResource keeps the entry empty.
    return texture ? eng::Sprite::Create(texture) : nullptr;
}

// Meant for a newly made resource: the skins are appended, so filling the same one twice would
// list each skin twice.
void CommonResourceBuilder::Fill(CommonResource* resource) {
    // The kit's sprites from here on come from the package, each read on first use.
    art::BakedArt::UseFolder(eng::Platform::packagePath() / art::BakedArt::FOLDER);
    resource->spritePublicRect = art::UiSprites::PlainRect();
    SetUpPixelResources(resource, eng::Platform::packagePath() / "pictures");
    resource->prefabDecreaseHeart = DecreaseHeartTemplate();
    // Descriptions only: a skin's pictures and tap sounds are read when it is first shown or played.
    for (const art::SkinArt& skin : art::ButtonSkinCatalog::All()) {
        // GetButtonSkin finds a skin by its position, so the catalogue's order decides which
        // number returns which skin.
        resource->arrButtonSkin.emplace_back(skin);
    }
}
