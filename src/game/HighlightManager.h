#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "frame/SingletonForSceneObject.h"

#include <utility>
#include <vector>

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

/// Lifts objects above the tutorial's dimmed layer and puts them back exactly where they were. An
/// interface object (one with a rectangle) moves under `transCanvas` keeping its place on screen; a world
/// object moves under `transWorld` at its old x and y. While lifted, the object and its descendants are on
/// the "Highlight" layer.
class HighlightManager : public SingletonForSceneObject<HighlightManager> {
public:
    /// The engine layer lifted objects are drawn on.
    static constexpr int HIGHLIGHT_LAYER = 8;

    /// Where an object was before it was lifted: enough to put it back as it was.
    struct HighlightObject {
        eng::Ref<eng::SceneObject> gameObject;
        eng::Ref<eng::Transform> prevParent;
        int prevSiblingIndex = 0;
        int prevLayerIndex = 0;
        eng::Vector3 prevLocalPosotion;
        eng::Vector3 prevLocalScale;
        float prevLocalRotation = 0.0f;
        /// The layer of every descendant, since they need not share the object's.
        std::vector<std::pair<eng::Ref<eng::SceneObject>, int>> listDescendantLayer;
    };

    // Set by the builder.
    eng::Ref<eng::Transform> transWorld;
    eng::Ref<eng::Transform> transCanvas;

    void NexoAwake() override;

    /// Lifts the object (nothing for null); an object lifted already keeps its first record.
    void Regist(eng::SceneObject* go_);
    /// Puts the object back, if it is lifted.
    void Unregist(eng::SceneObject* go_);
    /// Puts every lifted object back, the last lifted first.
    void UnregistAll();

    [[nodiscard]] bool IsRegisted(const eng::SceneObject* go_) const;
    [[nodiscard]] int count() const { return static_cast<int>(_listHighlightObject.size()); }
    [[nodiscard]] int layerIndex() const { return _nLayerIndex; }

private:
    static void PutBack(const HighlightObject& record_);

    int _nLayerIndex = HIGHLIGHT_LAYER;
    std::vector<HighlightObject> _listHighlightObject;
};
