/*
 * Turns arrow clicks and horizontal swipes into calls of the two paging delegates. Both inputs
 * pass the same CanPagePrev and CanPageNext tests, so a button that is not interactable also
 * blocks its swipe direction. Update follows a press from button down until it crosses the
 * threshold, reading the place, section and screen width anew instead of caching them. Bind has to
 * run once before the arrows respond.
 */
#include "lobby/WorldMapDirection.h"

#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "frame/ContainerRouting.h"
#include "frame/GameConfig.h"
#include "ui/CommonResource.h"

#include <cmath>

void WorldMapDirection::Bind() {
    // The arrows live and die with this behaviour's object.
    buttonPrev->AddListener([this] { OnClickPrev(); });
    buttonNext->AddListener([this] { OnClickNext(); });
}

bool WorldMapDirection::IsLast(int nSection_) {
    // Sections count from 0 and the division drops a remainder: 120 levels give 12, so section 11
    // is the last.
    const int levels = static_cast<int>(CommonResource::Instance()->arrPixelResource.size());
    return levels / GameConfig::LEVEL_PER_SECTION == nSection_ + 1;
}

void WorldMapDirection::SetButtonShow() {
    const int section = UserInfo::Instance()->selectSection();
    buttonPrev->gameObject()->SetActive(section != 0);
    buttonNext->gameObject()->SetActive(section == 0 || !IsLast(section));
}

void WorldMapDirection::SetShowNextButton(bool b_) {
    buttonNext->interactable = b_;
}

bool WorldMapDirection::CanPagePrev() const {
    return _buttonEnabled && buttonPrev->interactable && UserInfo::Instance()->selectSection() != 0 &&
           ContainerRouting::Instance()->ePlace == E_Place::PIXEL_WORLDMAP;
}

bool WorldMapDirection::CanPageNext() const {
    return _buttonEnabled && buttonNext->interactable && !IsLast(UserInfo::Instance()->selectSection()) &&
           ContainerRouting::Instance()->ePlace == E_Place::PIXEL_WORLDMAP;
}

void WorldMapDirection::OnClickPrev() {
    if (CanPagePrev() && delegatePrev) {
        delegatePrev();
    }
}

void WorldMapDirection::OnClickNext() {
    if (CanPageNext() && delegateNext) {
        delegateNext();
    }
}

float WorldMapDirection::WidthScale() {
    // A 1080-wide screen gives 1.5, so a press below 420 starts no swipe and a swipe must exceed
    // 75 pixels.
    return static_cast<float>(eng::Screen::width()) / GameConfig::DESIRED_WIDTH;
}

void WorldMapDirection::Update() {
    if (ContainerRouting::Instance()->ePlace != E_Place::PIXEL_WORLDMAP) {
        _bDrag = false;
        return;
    }
    const eng::Vector2 pointer = eng::Input::mousePosition();
    if (eng::Input::GetMouseButtonDown(0)) {
        if (pointer.y >= BOTTOM_BAND * WidthScale()) {
            _nInputX = pointer.x;
            _bDrag = true;
        }
    }
    if (eng::Input::GetMouseButtonUp(0)) {
        _bDrag = false;
        // Events come back a frame after the release, so the release that ends a swipe still finds
        // them off.
        StartRoutine(CoEnableEvents());
        return;
    }
    if (!_bDrag || std::abs(_nInputX - pointer.x) <= SWIPE_THRESHOLD * WidthScale()) {
        return;
    }
    // The press became a swipe: it must not also click what it started on.
    eng::EventSystem::current().SetEnabled(false);
    // A press at 600 dragged to 450 leaves 150, a leftward swipe, which pages forward.
    if (_nInputX - pointer.x > 0.0f) {
        if (CanPageNext() && delegateNext) {
            delegateNext();
        }
    } else if (CanPagePrev() && delegatePrev) {
        delegatePrev();
    }
    // Cleared even when paging was refused, so one press pages at most once.
    _bDrag = false;
}

eng::Routine WorldMapDirection::CoEnableEvents() {
    co_await eng::NextFrame{};
    eng::EventSystem::current().SetEnabled(true);
}
