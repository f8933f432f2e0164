/*
 * Lowers one pixel frame by frame and takes it out of play. Show arms it, and both a catch and a
 * fall below the end height finish in ExecuteHide. `_bMoving` is cleared before the catch is
 * reported, so another contact during the same fall is not counted again.
 */
#include "bonus/ShowerGamePixel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"

void ShowerGamePixel::Show(float nX_, float nY_, float nEndY_) {
    TransformBehaviour::Show();
    _nX = nX_;
    _nY = nY_;
    _nEndY = nEndY_;
    _bMoving = true;
    cachedTransform()->SetLocalPosition({_nX, _nY});
}

void ShowerGamePixel::SetColor(eng::Color color_) {
    _bBomb = false;
    _color = color_;
    goPixel->SetActive(true);
    goBomb->SetActive(false);
    imagePixel->SetColor(color_);
}

void ShowerGamePixel::SetBomb() {
    _bBomb = true;
    goPixel->SetActive(false);
    goBomb->SetActive(true);
}

void ShowerGamePixel::ExecuteHide() {
    _bMoving = false;
    Hide();
    // The callback is moved out and the field emptied before the call, so a listener set from
    // inside it is kept.
    if (auto onHide = std::move(_onHide)) {
        _onHide = nullptr;
        onHide();
    }
}

void ShowerGamePixel::Update() {
    if (!_bMoving) {
        return;
    }
    if (!delegateIsFalling || !delegateIsFalling()) {
        return;
    }
    _nY -= eng::Time::deltaTime() * _nSpeed;
    if (_nY < _nEndY) {
        ExecuteHide();
        return;
    }
    cachedTransform()->SetLocalPosition({_nX, _nY});
}

void ShowerGamePixel::OnTriggerEnter2D(eng::Collider2D* other_) {
    if (!_bMoving || !delegateIsCatcher || !delegateIsCatcher(other_)) {
        return;
    }
    _bMoving = false;
    if (delegateOnCaught) {
        delegateOnCaught(*this);
    }
    ExecuteHide();
}
