#include "app/DevOpenPopup.h"

#include "data/TableManager.h"
#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "popups/CoverManager.h"
#include "popups/PopupCommon.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupLack.h"
#include "popups/PopupManager.h"

#include <array>
#include <utility>

namespace app {

namespace {

constexpr std::array<std::pair<std::string_view, E_Resource>, 12> kPopups{{
    {"PopupCloudData", E_Resource::PopupCloudData},
    {"PopupCommon", E_Resource::PopupCommon},
    {"PopupGameClear", E_Resource::PopupGameClear},
    {"PopupGameFail", E_Resource::PopupGameFail},
    {"PopupGamePause", E_Resource::PopupGamePause},
    {"PopupLack", E_Resource::PopupLack},
    {"PopupLanguage", E_Resource::PopupLanguage},
    {"PopupNextSection", E_Resource::PopupNextSection},
    {"PopupReview", E_Resource::PopupReview},
    {"PopupShop", E_Resource::PopupShop},
    {"PopupShowerGamePause", E_Resource::PopupShowerGamePause},
    {"PopupShowGameClear", E_Resource::PopupShowGameClear},
}};

constexpr int SAMPLE_PIXELS = 120;
constexpr float SAMPLE_SECONDS = 12.5f;

} // namespace

std::optional<E_Resource> DevOpenPopup::ResourceOf(std::string_view strName_) {
    for (const auto& [name, resource] : kPopups) {
        if (name == strName_) {
            return resource;
        }
    }
    return std::nullopt;
}

void DevOpenPopup::Start(E_Resource eResource_) {
    eng::SceneObject* object = eng::SceneObject::Create("DevOpenPopup");
    eng::DontDestroyOnLoad(object);
    object->AddComponent<DevOpenPopup>()->eResource = eResource_;
}

void DevOpenPopup::Update() {
    // The tables are loaded once the framework start is through; the popups read their texts. The boot's
    // covers go first (the store's start-up check holds one until the store answers, and a shop opened
    // meanwhile would take its answer).
    if (!TableManager::HasInstance() || !TableManager::Instance()->Table<Table_stringtableRow>() ||
        (CoverManager::HasInstance() && CoverManager::Instance()->IsShowInHierarchy())) {
        return;
    }
    AbstractPopup* popup = PopupManager::Instance()->Show(eResource);
    // The common popup has no message of its own: show the quit question.
    if (auto* common = dynamic_cast<PopupCommon*>(popup)) {
        common->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::CANCEL_OK, nullptr, nullptr, nullptr)
            ->SetTextID(Table_stringtableRow::QUIT_QUESTION);
    }
    // The clear popup is filled by the game: show a sample win (an empty thumbnail, 120 pixels, 12.5 s).
    if (auto* clear = dynamic_cast<PopupGameClear*>(popup)) {
        clear->SetData({}, SAMPLE_PIXELS, SAMPLE_SECONDS);
    }
    // The lack popup is filled by its caller: show the heart shortage (the layout with the advertisement).
    if (auto* lack = dynamic_cast<PopupLack*>(popup)) {
        lack->SetData(PopupLack::E_Type::HEART);
    }
    eng::Destroy(gameObject());
}

} // namespace app
