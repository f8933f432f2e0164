#include "app/DevOpenTab.h"

#include "boot/Container.h"
#include "boot/InitScreen.h"
#include "engine/core/SceneObject.h"
#include "lobby/Lobby.h"
#include "popups/CoverManager.h"

#include <array>
#include <utility>

namespace app {

namespace {

constexpr std::array<std::pair<std::string_view, E_Place>, 4> kTabs{{
    {"MAP", E_Place::PIXEL_WORLDMAP},
    {"SHOP", E_Place::SHOP},
    {"SKIN", E_Place::SKIN},
    {"SETTING", E_Place::SETTING},
}};

} // namespace

std::optional<E_Place> DevOpenTab::PlaceOf(std::string_view strName_) {
    for (const auto& [name, place] : kTabs) {
        if (name == strName_) {
            return place;
        }
    }
    return std::nullopt;
}

void DevOpenTab::Start(E_Place ePlace_) {
    eng::SceneObject* object = eng::SceneObject::Create("DevOpenTab");
    eng::DontDestroyOnLoad(object);
    object->AddComponent<DevOpenTab>()->ePlace = ePlace_;
}

void DevOpenTab::Update() {
    // The boot's end removes the start screen it showed; the lobby's screens are filled by then.
    if (!Container::HasInstance() || !Lobby::HasInstance()) {
        return;
    }
    if (Container::Instance()->initScreen) {
        _bStartScreenSeen = true;
        return;
    }
    // The boot's covers go first: the store's start-up check holds one until the store answers, and a
    // shop opened meanwhile would take its answer.
    if (!_bStartScreenSeen ||
        (CoverManager::HasInstance() && CoverManager::Instance()->IsShowInHierarchy())) {
        return;
    }
    Lobby::Instance()->SelectButton(ePlace);
    eng::Destroy(gameObject());
}

} // namespace app
