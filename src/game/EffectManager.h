#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "frame/ObjectTemplate.h"
#include "frame/SingletonForSceneObject.h"
#include "game/EffectTakeGoods.h"

#include <functional>
#include <vector>

namespace eng {
class Transform;
}
class EffectButtonSkin;
class EffectCollectLine;
class EffectPixelPiece;
class EffectTakeShower;
class ICollectTarget;

/// Plays the game's short effects from pools that only grow: an effect is reused once it has hidden
/// itself, and a new one is made only when all of its kind are busy.
class EffectManager : public SingletonForSceneObject<EffectManager> {
public:
    ObjectTemplate prefabCollectLine;
    ObjectTemplate prefabTakeGoods;
    ObjectTemplate prefabPixelPiece;
    ObjectTemplate prefabTakeShower;
    ObjectTemplate prefabButtonSkin;

    /// Where collect streaks fly (the tile game sets itself; null when there is none).
    void SetCollectTarget(ICollectTarget* target_) { _collectTarget = target_; }

    void NexoAwake() override;

    void CollectLine(eng::Vector2 vecPosition_, int nIndex_, eng::Color color_);
    void TakeGoods(eng::Vector2 vecPosition_, EffectTakeGoods::E_Type eType_, int nQuantity_,
                   std::function<void()> onComplete_ = {});
    void ButtonSkin(eng::Vector2 vecPosition_);
    void PixelPiece(eng::Vector2 vecPosition_, eng::Color color_);
    void TakeShower(eng::Vector2 vecPosition_, bool bTakeCoin_);

    [[nodiscard]] const std::vector<EffectCollectLine*>& collectLines() const { return _listCollectLine; }
    [[nodiscard]] const std::vector<EffectTakeGoods*>& takeGoods() const { return _listTakeGoods; }

private:
    template <typename T>
    T* Take(std::vector<T*>& list_, const ObjectTemplate& template_, eng::Vector2 position_);
    template <typename T> void Fill(std::vector<T*>& list_, const ObjectTemplate& template_, int nCount_);

    std::vector<EffectCollectLine*> _listCollectLine;
    std::vector<EffectTakeGoods*> _listTakeGoods;
    std::vector<EffectPixelPiece*> _listPixelPiece;
    std::vector<EffectTakeShower*> _listTakeShower;
    std::vector<EffectButtonSkin*> _listButtonSkin;
    ICollectTarget* _collectTarget = nullptr;
};
