/*
 * Serves each effect request from a pool of its kind, where an inactive object counts as free. A
 * request takes a free effect or makes one, places it and then shows it; the effect returns to the
 * pool by hiding itself, with no call back to the manager. Pools hold plain pointers to objects
 * created under the manager's transform.
 */
#include "game/EffectManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/EffectButtonSkin.h"
#include "game/EffectCollectLine.h"
#include "game/EffectPixelPiece.h"
#include "game/EffectTakeShower.h"

namespace {

constexpr int COLLECT_LINE_COUNT = 10;
constexpr int BUTTON_SKIN_COUNT = 8;

} // namespace

void EffectManager::NexoAwake() {
    SingletonForSceneObject<EffectManager>::NexoAwake();
    // Reserving only avoids regrowth and sets no cap. Two kinds are made ahead here; the other
    // three start empty and are made on demand.
    _listCollectLine.reserve(10);
    _listTakeGoods.reserve(5);
    _listPixelPiece.reserve(20);
    _listTakeShower.reserve(20);
    _listButtonSkin.reserve(8);
    Fill(_listCollectLine, prefabCollectLine, COLLECT_LINE_COUNT);
    Fill(_listButtonSkin, prefabButtonSkin, BUTTON_SKIN_COUNT);
}

template <typename T>
void EffectManager::Fill(std::vector<T*>& list_, const ObjectTemplate& template_, int nCount_) {
    for (int i = 0; i < nCount_; ++i) {
        // A copy that cannot be made is skipped, so a pool may start shorter than asked; `Take`
        // adds to it later.
        if (T* effect = template_.Instantiate<T>(transform())) {
            list_.push_back(effect);
        }
    }
}

template <typename T>
T* EffectManager::Take(std::vector<T*>& list_, const ObjectTemplate& template_, eng::Vector2 position_) {
    T* effect = nullptr;
    for (T* pooled : list_) {
        if (!pooled->gameObject()->activeInHierarchy()) {
            effect = pooled;
            break;
        }
    }
    // With all ten collect lines in flight, an eleventh request adds an eleventh entry, which
    // stays in the pool for reuse.
    if (!effect) {
        effect = template_.Instantiate<T>(transform());
        if (!effect) {
            return nullptr;
        }
        list_.push_back(effect);
    }
    // Placing comes before the caller's `Show`, because a collect line reads its starting point
    // from the transform there.
    effect->SetPosition(eng::Vector3(position_));
    return effect;
}

void EffectManager::CollectLine(eng::Vector2 vecPosition_, int nIndex_, eng::Color color_) {
    // Checked before taking from the pool, so that without a target no effect is placed or
    // created.
    if (!_collectTarget) {
        return;
    }
    if (auto* effect = Take(_listCollectLine, prefabCollectLine, vecPosition_)) {
        effect->Show(nIndex_, color_, *_collectTarget);
    }
}

void EffectManager::TakeGoods(eng::Vector2 vecPosition_, EffectTakeGoods::E_Type eType_, int nQuantity_,
                              std::function<void()> onComplete_) {
    // If no effect can be made, the request is dropped and `onComplete_` is not called.
    if (auto* effect = Take(_listTakeGoods, prefabTakeGoods, vecPosition_)) {
        effect->Show(eType_, nQuantity_, std::move(onComplete_));
    }
}

void EffectManager::ButtonSkin(eng::Vector2 vecPosition_) {
    if (auto* effect = Take(_listButtonSkin, prefabButtonSkin, vecPosition_)) {
        effect->Show();
    }
}

void EffectManager::PixelPiece(eng::Vector2 vecPosition_, eng::Color color_) {
    if (auto* effect = Take(_listPixelPiece, prefabPixelPiece, vecPosition_)) {
        effect->Show(color_);
    }
}

void EffectManager::TakeShower(eng::Vector2 vecPosition_, bool bTakeCoin_) {
    if (auto* effect = Take(_listTakeShower, prefabTakeShower, vecPosition_)) {
        effect->Show(bTakeCoin_);
    }
}
