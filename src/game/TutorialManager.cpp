#include "game/TutorialManager.h"

#include "data/PlayerPrefsManager.h"
#include "data/Table_stringtableRow.h"
#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "frame/Debug.h"
#include "game/HighlightManager.h"
#include "popups/CoverManager.h"
#include "ui/LocalizationText.h"

#include <algorithm>

namespace {

using E_Type = TutorialManager::E_Type;

constexpr std::array<const char*, TutorialManager::TYPE_COUNT> KEYS{
    PlayerPrefsManager::TUTORIAL_THUMBNAIL, PlayerPrefsManager::TUTORIAL_PIXEL_GROUP,
    PlayerPrefsManager::TUTORIAL_INGAME, PlayerPrefsManager::TUTORIAL_COMPLETE_PIXEL,
    PlayerPrefsManager::TUTORIAL_SKIN};
/// Height of the explanation frame for each type: clear of what it explains.
constexpr std::array<float, TutorialManager::TYPE_COUNT> EXPLAIN_Y{0.0f, 0.0f, -60.0f, -320.0f, -250.0f};
/// The pointer's text sits this far under the tip, or over it for a target too low to leave room below,
/// and keeps this far from the screen's sides.
constexpr float TEXT_DISTANCE = 190.0f;
constexpr float TEXT_BELOW_MIN_Y = -300.0f;
constexpr float TEXT_MAX_X = 70.0f;

constexpr std::size_t IndexOf(E_Type eType_) {
    return static_cast<std::size_t>(eType_);
}

void SetActive(const eng::Ref<eng::SceneObject>& go_, bool bActive_) {
    if (eng::SceneObject* go = go_.Get()) {
        go->SetActive(bActive_);
    }
}

void SetCover(bool bShow_) {
    if (!CoverManager::HasInstance()) {
        return;
    }
    if (bShow_) {
        CoverManager::Instance()->ShowImmediately(CoverManager::E_Type::TUTORIAL, false);
    } else {
        CoverManager::Instance()->Hide(CoverManager::E_Type::TUTORIAL);
    }
}

} // namespace

const char* TutorialManager::KeyOf(E_Type eType_) {
    return KEYS[IndexOf(eType_)];
}

bool TutorialManager::IsDueFor(E_Type eType_, int nClearedLevel_, bool bShown_) {
    if (bShown_) {
        return false;
    }
    switch (eType_) {
    case E_Type::THUMBNAIL:
    case E_Type::PIXEL_GROUP:
    case E_Type::INGAME:
        return nClearedLevel_ == 0;
    case E_Type::COMPLETE_PIXEL:
        return nClearedLevel_ == 1;
    case E_Type::SKIN:
        return true;
    }
    return false;
}

bool TutorialManager::WasShown(E_Type eType_) {
    return PlayerPrefsManager::GetInt(KeyOf(eType_), NOT_SHOWN) != NOT_SHOWN;
}

bool TutorialManager::Ask(E_Type eType_) {
    return HasInstance() && Instance()->CheckTutorial(eType_);
}

void TutorialManager::NexoAwake() {
    if (!button || !buttonClose) {
        Debug::LogError("the tutorial overlay was not built");
        return;
    }
    button->AddListener([this] { OnClickButton(); });
    buttonClose->AddListener([this] { OnClickClose(); });
    Hide();
}

void TutorialManager::SetTarget(E_Type eType_, Target target_) {
    _arrTarget[IndexOf(eType_)] = std::move(target_);
}

eng::Transform* TutorialManager::TargetOf(E_Type eType_) const {
    const Target& target = _arrTarget[IndexOf(eType_)];
    return target.getTransform ? target.getTransform() : nullptr;
}

bool TutorialManager::CheckTutorial(E_Type eType_) {
    if (isShown() || !IsDueFor(eType_, UserInfo::Instance()->clearedLevel(), WasShown(eType_))) {
        return false;
    }
    // Every type but the skin screen's points at or lifts something: not there yet, not due yet.
    if (eType_ != E_Type::SKIN && !TargetOf(eType_)) {
        return false;
    }
    PlayerPrefsManager::SetInt(KeyOf(eType_), SHOWN);
    Debug::Log("tutorial " + std::to_string(static_cast<int>(eType_)) + " shown");
    Show(eType_);
    return true;
}

void TutorialManager::Show(E_Type eType_) {
    _eType = eType_;
    SetActive(goDim, true);
    SetActive(goOverlay, true);
    SetActive(goButtonType, false);
    SetActive(goExplainType, false);
    SetActive(goIngame, false);
    SetActive(goCompletePixel, false);
    SetActive(goSkin, false);
    eng::Transform* target = TargetOf(eType_);
    switch (eType_) {
    case E_Type::THUMBNAIL:
        if (target) {
            ShowPointer(*target, {0.0f, 0.0f}, Table_stringtableRow::TUTORIAL_THUMBNAIL);
        }
        break;
    case E_Type::PIXEL_GROUP:
        SetCover(false);
        if (target) {
            ShowPointer(*target, PIXEL_GROUP_OFFSET, Table_stringtableRow::TUTORIAL_PIXEL_GROUP);
        }
        break;
    case E_Type::INGAME:
        ShowExplanation(goIngame.Get(), target);
        break;
    case E_Type::COMPLETE_PIXEL:
        ShowExplanation(goCompletePixel.Get(), target);
        break;
    case E_Type::SKIN:
        ShowExplanation(goSkin.Get(), nullptr);
        break;
    }
}

void TutorialManager::ShowPointer(eng::Transform& target_, eng::Vector2 vecOffset_, int nTextId_) {
    // The target is lifted above the dim, so the player sees what the pointer means; the pointer's own
    // button, the size of the target, takes the tap.
    HighlightManager::Instance()->Regist(target_.gameObject());
    goButtonType->SetActive(true);
    const eng::Vector3 world = target_.position();
    eng::Transform* pointer = goButtonType->transform();
    pointer->SetPosition({world.x + vecOffset_.x, world.y + vecOffset_.y, 0.0f});
    const eng::Vector3 scale = target_.lossyScale();
    button->transform()->SetSizeDelta({target_.sizeDelta().x * scale.x, target_.sizeDelta().y * scale.y});
    button->transform()->SetLocalPosition({-vecOffset_.x, -vecOffset_.y, 0.0f});
    // Under the target, clear of what is above it (the picture over the groups), unless too low.
    const float textY = world.y > TEXT_BELOW_MIN_Y ? -TEXT_DISTANCE : TEXT_DISTANCE;
    const float pointerX = pointer->localPosition().x;
    transButtonText->SetLocalPosition(
        {std::clamp(pointerX, -TEXT_MAX_X, TEXT_MAX_X) - pointerX, textY, 0.0f});
    textButtonType->SetStringTableID(nTextId_);
}

void TutorialManager::ShowExplanation(eng::SceneObject* goPanel_, eng::Transform* lifted_) {
    goExplainType->SetActive(true);
    goExplainType->transform()->SetLocalPosition({0.0f, EXPLAIN_Y[IndexOf(_eType)], 0.0f});
    if (goPanel_) {
        goPanel_->SetActive(true);
    }
    if (lifted_) {
        HighlightManager::Instance()->Regist(lifted_->gameObject());
    }
}

void TutorialManager::Hide() {
    if (HighlightManager::HasInstance()) {
        HighlightManager::Instance()->UnregistAll();
    }
    SetActive(goOverlay, false);
    SetActive(goDim, false);
}

void TutorialManager::OnClickButton() {
    const E_Type eType = _eType;
    // Put back first: the tap acts on the target where it belongs.
    Hide();
    const Target& target = _arrTarget[IndexOf(eType)];
    if (eType == E_Type::THUMBNAIL) {
        // The group tutorial comes once the new groups have spread; input waits for it.
        _bPlaying = !WasShown(E_Type::PIXEL_GROUP);
        SetCover(_bPlaying);
    } else if (eType == E_Type::PIXEL_GROUP) {
        _bPlaying = false;
    }
    if (target.onTap) {
        target.onTap();
    }
}

void TutorialManager::OnClickClose() {
    Hide();
}

bool TutorialManager::isShown() const {
    return goDim && goDim->activeInHierarchy();
}

bool TutorialManager::isPlaying() const {
    return isShown() || _bPlaying;
}
