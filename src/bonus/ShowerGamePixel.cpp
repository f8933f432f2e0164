#include "bonus/ShowerGamePixel.h"

#include "bonus/PixelReceiver.h"
#include "bonus/PixelShowerGame.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/EffectManager.h"
#include "sound/SoundManager.h"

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
    if (auto onHide = std::move(_onHide)) {
        _onHide = nullptr;
        onHide();
    }
}

void ShowerGamePixel::Update() {
    if (!_bMoving) {
        return;
    }
    const PixelShowerGame::E_State state = PixelShowerGame::Instance()->eState();
    if (state == PixelShowerGame::E_State::PAUSE || state == PixelShowerGame::E_State::READY) {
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
    if (_bMoving && other_ && other_->gameObject()->GetComponent<PixelReceiver>()) {
        Caught();
    }
}

void ShowerGamePixel::Caught() {
    _bMoving = false;
    PixelShowerGame* stage = PixelShowerGame::Instance();
    EffectManager* effects = EffectManager::Instance();
    const eng::Vector3 world = cachedTransform()->position();
    const eng::Vector2 at{world.x, world.y};
    if (_bBomb) {
        stage->DecreaseCoin();
        SoundManager::Instance()->sfx()->Play(E_SFX::shower_x);
    } else {
        stage->AcquireCoin();
        effects->PixelPiece(at, _color);
        SoundManager::Instance()->sfx()->Play(E_SFX::shower_o);
    }
    effects->TakeShower(at, !_bBomb);
    ExecuteHide();
}
