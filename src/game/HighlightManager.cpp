/*
 * Moves objects from their place in the hierarchy to the highlight parents and back, with one
 * record per lifted object. `Regist` saves parent, order, transform and layers before it changes
 * them; `Unregist` and `UnregistAll` take records off the list and pass them to `PutBack`. The
 * list alone decides what counts as lifted. `transCanvas` and `transWorld` have to be set before
 * the first lift.
 */
#include "game/HighlightManager.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/Debug.h"
#include "frame/GameConfig.h"
#include "frame/ResetRegistry.h"

#include <algorithm>

namespace {

// Leaves out the layer of `transform_` itself, which the record keeps in `prevLayerIndex`.
void CollectLayers(eng::Transform* transform_,
                   std::vector<std::pair<eng::Ref<eng::SceneObject>, int>>& list_) {
    for (eng::Transform* child : transform_->Children()) {
        list_.emplace_back(child->gameObject(), child->gameObject()->layer());
        CollectLayers(child, list_);
    }
}

} // namespace

void HighlightManager::NexoAwake() {
    _nLayerIndex = eng::Layers::NameToLayer(GameConfig::CAMERA_HIGHLIGHT);
    // A layer that already bears the name is used as it is; only a negative result makes layer 8
    // take the name.
    if (_nLayerIndex < 0) {
        eng::Layers::SetName(HIGHLIGHT_LAYER, GameConfig::CAMERA_HIGHLIGHT);
        _nLayerIndex = HIGHLIGHT_LAYER;
    }
    // A reconnect rebuilds every screen: what is lifted goes home first, so nothing is torn down mid-air.
    ResetRegistry::Instance()->Add("HighlightManager", [] {
        if (HighlightManager::HasInstance()) {
            HighlightManager::Instance()->UnregistAll();
        }
    });
}

bool HighlightManager::IsRegisted(const eng::SceneObject* go_) const {
    return std::any_of(_listHighlightObject.begin(), _listHighlightObject.end(),
                       [go_](const HighlightObject& record_) { return record_.gameObject.Get() == go_; });
}

void HighlightManager::Regist(eng::SceneObject* go_) {
    if (!go_ || IsRegisted(go_)) {
        return;
    }
    eng::Transform* transform = go_->transform();
    HighlightObject record;
    record.gameObject = go_;
    record.prevParent = transform->parent();
    record.prevSiblingIndex = transform->GetSiblingIndex();
    record.prevLayerIndex = go_->layer();
    record.prevLocalPosotion = transform->localPosition();
    record.prevLocalScale = transform->localScale();
    record.prevLocalRotation = transform->localRotation();
    CollectLayers(transform, record.listDescendantLayer);
    _listHighlightObject.push_back(std::move(record));

    if (transform->HasRect()) {
        transform->SetParent(transCanvas.Get(), true);
    } else {
        // Read before the parent changes: a local position of (3, 4, 7) becomes (3, 4, 0) under
        // `transWorld`.
        const eng::Vector3 local = transform->localPosition();
        transform->SetParent(transWorld.Get(), false);
        transform->SetLocalPosition({local.x, local.y, 0.0f});
    }
    go_->SetLayerRecursively(_nLayerIndex);
}

void HighlightManager::Unregist(eng::SceneObject* go_) {
    const auto at =
        std::find_if(_listHighlightObject.begin(), _listHighlightObject.end(),
                     [go_](const HighlightObject& record_) { return record_.gameObject.Get() == go_; });
    if (at == _listHighlightObject.end()) {
        return;
    }
    // The record is moved out first because `erase` invalidates `at`, and the object no longer
    // counts as lifted while it is put back.
    const HighlightObject record = std::move(*at);
    _listHighlightObject.erase(at);
    PutBack(record);
}

void HighlightManager::UnregistAll() {
    // Taken out first: a put-back that lifts again starts a new list.
    std::vector<HighlightObject> list = std::exchange(_listHighlightObject, {});
    // Sibling indices only fit in reverse order. With siblings A, B, C, lifting A records 0, and
    // lifting B then records 0 as well. Putting B back first and A second gives A, B, C; the other
    // way round would give B, A, C.
    for (auto record = list.rbegin(); record != list.rend(); ++record) {
        PutBack(*record);
    }
}

void HighlightManager::PutBack(const HighlightObject& record_) {
    eng::SceneObject* go = record_.gameObject.Get();
    if (!go) {
        return; // destroyed while lifted
    }
    eng::Transform* transform = go->transform();
    eng::Transform* parent = record_.prevParent.Get();
    if (!parent) {
        Debug::LogWarning("the parent of lifted " + go->name() + " is gone; it stays at the top");
    }
    transform->SetParent(parent, false);
    // The index counts among the children of the restored parent, so it can only be set after
    // `SetParent`.
    transform->SetSiblingIndex(record_.prevSiblingIndex);
    transform->SetLocalPosition(record_.prevLocalPosotion);
    transform->SetLocalScale(record_.prevLocalScale);
    transform->SetLocalRotation(record_.prevLocalRotation);
    // This overwrites the layers of the whole subtree, so the descendants' own layers have to be
    // restored after it. A child added during the lift keeps the object's layer.
    go->SetLayerRecursively(record_.prevLayerIndex);
    for (const auto& [descendant, nLayer] : record_.listDescendantLayer) {
        if (eng::SceneObject* child = descendant.Get()) {
            child->SetLayer(nLayer);
        }
    }
}
