/*
 * Builds scene objects, finds them by path and walks their components. Create registers the object
 * with the engine, then gives it the transform that links it into the hierarchy which the searches
 * and visitors descend or climb. Activation changes, destruction and component adoption are passed
 * on to the current engine. The visitors share one rule: a callback that returns true ends the
 * walk.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
constexpr const char* kSceneObjectModule = "eng.SceneObject";

// Empty segments are dropped, so "/Canvas//Panel/" gives "Canvas" and "Panel". The parts are views
// into the caller's text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

// Expects `from` to have matched parts[depth - 1] already. Siblings may share a name, so a branch
// that fails lower down falls back to the next sibling of that name. Activity is tested on the
// final object only, because activeInHierarchy already accounts for the parents.
SceneObject* FindActiveBelow(Transform* from, const std::vector<std::string_view>& parts, std::size_t depth) {
    if (depth == parts.size()) {
        return from->gameObject()->activeInHierarchy() ? from->gameObject() : nullptr;
    }
    for (Transform* child : from->Children()) {
        if (child->gameObject()->name() == parts[depth]) {
            if (SceneObject* found = FindActiveBelow(child, parts, depth + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}
} // namespace

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    auto* object = new SceneObject(std::move(name));
    engine.AddObject(object);
    // The transform's constructor is private, so std::make_unique could not call it; this class is
    // a friend and can.
    auto transform = std::unique_ptr<Transform>(new Transform());
    object->_transform = transform.get();
    // The owner is set by hand because the transform does not go through Engine::Adopt as other
    // components do.
    transform->_owner = object;
    transform->_awoken = true; // a transform has no hooks of its own
    // Pushed before anything else can be added, which keeps the transform first in Components().
    object->_components.push_back(std::move(transform));
    object->_transform->AttachTo(parent, -1);
    // A new object's own flag starts true, so only the parent's state decides whether it is active
    // here.
    object->_activeInHierarchy = !parent || parent->gameObject()->activeInHierarchy();
    if (parent) {
        object->_layer = parent->gameObject()->layer();
    }
    return object;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    Engine::Current().RefreshActivation(this);
}

void SceneObject::SetLayer(int layer) {
    // The range matches the 32 bits of a camera's culling mask, one bit for each layer.
    if (layer < 0 || layer > 31) {
        Log::Error(kSceneObjectModule, "layer out of range on '" + _name + "'");
        return;
    }
    _layer = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : _transform->Children()) {
        child->gameObject()->SetLayerRecursively(layer);
    }
}

SceneObject* SceneObject::Find(std::string_view path) {
    const std::vector<std::string_view> parts = SplitPath(path);
    if (parts.empty()) {
        return nullptr;
    }
    // Roots can share a name as well, so the search moves on to the next match when one holds no
    // active object at the path.
    for (Transform* root : Engine::Current().Roots()) {
        if (root->gameObject()->name() == parts[0]) {
            if (SceneObject* found = FindActiveBelow(root, parts, 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Destroy(SceneObject* object) {
    if (object) {
        Engine::Current().RequestDestroy(object);
    }
}

void Destroy(Component* component) {
    if (!component) {
        return;
    }
    // Refused because the object keeps a raw pointer to its transform and the hierarchy links run
    // through it.
    if (component == component->transform()) {
        Log::Error(kSceneObjectModule,
                   "a transform cannot be removed; destroy its object '" + component->name() + "'");
        return;
    }
    Engine::Current().RequestDestroy(component);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (!object) {
        return;
    }
    // The flag goes on the topmost object, so asking for a child keeps the whole tree it belongs
    // to.
    SceneObject* root = object->transform()->root()->gameObject();
    if (root != object) {
        Log::Warning(kSceneObjectModule,
                     "'" + object->name() + "' is not a root; keeping its root '" + root->name() + "'");
    }
    root->_keepAcrossLoads = true;
}

namespace detail {

// Visits an object's own components before its children's. Without includeInactive, an inactive
// object cuts off its whole subtree. The loops run over the live lists, so the callback must not
// add or remove components or children.
void VisitComponentsDepthFirst(const SceneObject* object, bool includeInactive,
                               const std::function<bool(Component*)>& visit) {
    if (!includeInactive && !object->activeInHierarchy()) {
        return;
    }
    struct Walker {
        bool includeInactive;
        const std::function<bool(Component*)>& visit;
        bool Walk(const SceneObject* node) const {
            if (!includeInactive && !node->activeInHierarchy()) {
                return false;
            }
            for (const auto& component : node->Components()) {
                // Components already waiting for destruction are passed over, so searches do not
                // hand them out.
                if (!component->IsDestroyRequested() && visit(component.get())) {
                    return true;
                }
            }
            for (Transform* child : node->transform()->Children()) {
                if (Walk(child->gameObject())) {
                    return true;
                }
            }
            return false;
        }
    };
    Walker{includeInactive, visit}.Walk(object);
}

void VisitSceneComponents(bool includeInactive, const std::function<bool(Component*)>& visit) {
    // The walk of a single root returns nothing, so the callback's last answer is kept here to
    // stop the loop over the remaining roots as well.
    bool stop = false;
    for (Transform* root : Engine::Current().Roots()) {
        VisitComponentsDepthFirst(root->gameObject(), includeInactive, [&](Component* component) {
            stop = visit(component);
            return stop;
        });
        if (stop) {
            return;
        }
    }
}

// Starts with the object itself, then climbs to the root whether or not the objects are active.
void VisitParents(const SceneObject* object, const std::function<bool(SceneObject*)>& visit) {
    for (Transform* t = object->transform(); t; t = t->parent()) {
        if (visit(t->gameObject())) {
            return;
        }
    }
}

Component* AttachComponent(SceneObject* object, std::unique_ptr<Component> component) {
    return Engine::Current().Adopt(object, std::move(component));
}

} // namespace detail

} // namespace eng
