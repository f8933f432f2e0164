/*
 * Runs the frame loop and carries objects and components through their life. Step advances time,
 * then runs hooks, systems and routines in a fixed order, and ends with requested destroys and a
 * pending scene load. Components wake and go live through Wake and MakeLive, reached from Adopt,
 * Activate, SetBehaviourEnabled or the end of a build scope; these fill the live list and start
 * queue that Step walks. Hooks can change the very lists being walked, so walks go by index or
 * keep handles to resolve again after a hook.
 */
#include "engine/core/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace eng {

namespace {
constexpr const char* kEngineModule = "eng.Engine";
// The engine made last. Each engine remembers the one before it and puts it back when destroyed,
// so nested engines must go in reverse order of making.
Engine* g_current = nullptr;

// Sibling indices from the root down: sorting these sorts objects in hierarchy (drawing) order.
std::vector<int> HierarchyPath(const Transform* transform) {
    // Indices are gathered from the object upwards and then reversed: index 2 under a root of
    // index 1 is collected as {2, 1} and becomes {1, 2}. A parent's path is a prefix of its
    // child's, so the parent sorts first.
    std::vector<int> path;
    for (const Transform* t = transform; t; t = t->parent()) {
        path.push_back(t->GetSiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}
} // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : _frameClock(options.frameClock ? std::move(options.frameClock) : std::make_unique<SteadyFrameClock>()),
      _wallClock(options.wallClock ? std::move(options.wallClock) : std::make_unique<SystemWallClock>()),
      _routines(std::make_unique<RoutineScheduler>(*this)), _previous(g_current) {
    g_current = this;
    // Reading the clock here makes the first Step measure from construction, not from the clock's
    // own zero.
    _time.lastClock = _frameClock->Now();
    _time.realtime = _time.lastClock;
}

Engine::~Engine() {
    _shuttingDown = true;
    DestroyAllObjects(false);
    // Systems go in reverse order of making, after the objects whose hooks may still use them.
    while (!_systems.empty()) {
        _systems.pop_back();
    }
    _systemsByType.clear();
    // The scheduler must outlast the objects, since destroying them calls its StopAll. The current
    // engine is switched back last, so hooks and systems can still reach this one while they are
    // torn down.
    _routines.reset();
    g_current = _previous;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::SetFrameClock(std::unique_ptr<FrameClock> clock) {
    _frameClock = std::move(clock);
    // Takes a new baseline; otherwise the next frame would subtract a reading of the old clock
    // from one of the new.
    _time.lastClock = _frameClock->Now();
}

void Engine::SetWallClock(std::unique_ptr<WallClock> clock) {
    _wallClock = std::move(clock);
}

EngineSystem* Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    _systems.push_back(std::move(system));
    // A second system of the same type takes over this entry, while the first stays in `_systems`
    // and still gets its phases.
    _systemsByType[type] = raw;
    return raw;
}

// ---------------------------------------------------------------------------------------------------
// Frame loop

void Engine::Step() {
    // A quit request is noticed only at the top of a frame. That frame first sends the loss of
    // focus and the pause, then runs in full, and `_stopped` is set at its end. A request made
    // during a frame therefore waits for the next Step.
    const bool stopping = _time.quitRequested && !_stopped;
    if (stopping) {
        LeaveForeground();
    }
    AdvanceTime();
    RunSystems(FramePhase::Input);
    // Comes before the fixed steps and Update, so that a newly live behaviour has had its Start
    // before either reaches it.
    RunStarts();
    RunFixedSteps();
    RunBehaviours(&Behaviour::Update, "Update");
    RunSystems(FramePhase::Update);
    _routines->ResumeFrameRoutines();
    RunSystems(FramePhase::Routines);
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animation);
    RunBehaviours(&Behaviour::LateUpdate, "LateUpdate");
    RunSystems(FramePhase::LateUpdate);
    RunSystems(FramePhase::Triggers);
    RunSystems(FramePhase::Render);
    _routines->ResumeEndOfFrameRoutines();
    RunSystems(FramePhase::EndOfFrame);
    // Objects asked to go during the frame last until here, after rendering and the end-of-frame
    // routines. The scene change follows, when no phase of this frame is left to run on the old
    // scene.
    FlushDestroys();
    LoadPendingScene();
    _stopped = _stopped || stopping;
}

void Engine::LeaveForeground() {
    // The two flags keep a game that is already unfocused or paused from being told again.
    if (_hasFocus) {
        SendApplicationFocus(false);
    }
    if (!_paused) {
        SendApplicationPause(true);
    }
}

void Engine::AdvanceTime() {
    const double now = _frameClock->Now();
    const double elapsed = std::max(0.0, now - _time.lastClock);
    _time.lastClock = now;
    // Caps the time the game sees after a stall, while realtime still gets all of it. With a
    // maximum of 0.1 and a time scale of 0.5, a stall of 0.5 s gives an unscaled delta of 0.1, a
    // delta of 0.05 and 0.5 more realtime.
    const double step = std::min(elapsed, static_cast<double>(_time.maximumDeltaTime));
    const double scaled = step * _time.timeScale;
    _time.unscaledDeltaTime = static_cast<float>(step);
    _time.deltaTime = static_cast<float>(scaled);
    _time.time += scaled;
    _time.unscaledTime += step;
    _time.realtime += elapsed;
    _time.fixedAccumulator += scaled;
    ++_time.frameCount;
}

void Engine::RunStarts() {
    std::vector<Behaviour*> queue;
    // Swapping the queue out leaves behaviours that go live during these Starts for the next
    // frame, and lets MakeLive and MakeNotLive edit `_startQueue` without disturbing this walk.
    queue.swap(_startQueue);
    for (Behaviour* behaviour : queue) {
        behaviour->_startQueued = false;
        // An earlier Start in this walk may have switched this one off. `_started` stops a second
        // run for a behaviour that was switched off and on again and so got queued twice.
        if (behaviour->_live && !behaviour->_started) {
            // Set before the call, so a Start that throws is not tried again.
            behaviour->_started = true;
            Guarded(behaviour, "Start", [behaviour] { behaviour->Start(); });
        }
    }
}

void Engine::RunFixedSteps() {
    // The floor keeps a zero or negative setting from dividing by zero below or looping without
    // using up time.
    const double fixed = std::max(1e-4, static_cast<double>(_time.fixedDeltaTime));
    // A stalled frame runs at most this many steps; the rest of its time is dropped.
    const int maxSteps = static_cast<int>(_time.maximumDeltaTime / fixed) + 1;
    int steps = 0;
    // The small allowance lets an accumulator that rounding left a hair short still count as a
    // full step. With a step of 0.02 and 0.05 gathered, two steps run and 0.01 carries over.
    while (_time.fixedAccumulator + 1e-9 >= fixed && steps < maxSteps) {
        _time.fixedAccumulator -= fixed;
        ++_time.fixedStepCount;
        ++steps;
        RunBehaviours(&Behaviour::FixedUpdate, "FixedUpdate");
        RunSystems(FramePhase::FixedStep);
        _routines->ResumeFixedStepRoutines();
    }
    // With a maximum delta of 0.25 and a step of 0.1 the cap is 2 + 1 = 3 steps. If 0.55 had
    // gathered, 0.25 would remain after them and is cut to 0.1, so the backlog cannot grow from
    // frame to frame.
    if (steps == maxSteps) {
        _time.fixedAccumulator = std::min(_time.fixedAccumulator, fixed);
    }
}

void Engine::RunBehaviours(void (Behaviour::*hook)(), const char* hookName) {
    // Behaviours that become live during the walk start and update from the next frame.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A slot turns null when a hook earlier in the walk takes its behaviour out of the live
        // list. The index is used afresh each time because the vector may reallocate as hooks add
        // to it.
        Behaviour* behaviour = _live[i];
        if (behaviour && behaviour->_started) {
            Guarded(behaviour, hookName, [behaviour, hook] { (behaviour->*hook)(); });
        }
    }
    CompactLive();
}

void Engine::RunSystems(FramePhase phase) {
    // The size is read again each round, so a system added by another system's phase still gets
    // this phase.
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        EngineSystem* system = _systems[i].get();
        // Phases() is a bit mask, so one system can take part in several phases.
        if ((system->Phases() & static_cast<unsigned>(phase)) == 0) {
            continue;
        }
        try {
            system->RunPhase(phase);
        } catch (const std::exception& e) {
            Log::Error(kEngineModule, "fault in " + TypeName(typeid(*system)) + ": " + e.what());
        }
    }
}

// Closes the gaps MakeNotLive left, keeping the order. [A, null, B] becomes [A, B] and B's index
// goes from 2 to 1; the index has to follow, because MakeNotLive finds the slot by it. Writing in
// place works since `out` never passes the element being read.
void Engine::CompactLive() {
    if (!_liveDirty) {
        return;
    }
    std::size_t out = 0;
    for (Behaviour* behaviour : _live) {
        if (behaviour) {
            behaviour->_liveIndex = out;
            _live[out++] = behaviour;
        }
    }
    _live.resize(out);
    _liveDirty = false;
}

// Logs a hook's std::exception so that the other components still get their turn. The message
// reads the component's type and name after the hook, so the component must still exist then.
template <typename Fn> void Engine::Guarded(Component* component, const char* hookName, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("eng.Behaviour", TypeName(typeid(*component)) + "." + hookName + " on '" +
                                        component->name() + "': " + e.what());
    }
}

// Unlike RunBehaviours, this also reaches live behaviours whose Start has not run yet.
void Engine::SendApplicationFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = _live[i]) {
            Guarded(behaviour, "OnApplicationFocus",
                    [behaviour, hasFocus] { behaviour->OnApplicationFocus(hasFocus); });
        }
    }
    CompactLive();
}

// Walks the live list as SendApplicationFocus does, and `_paused` is likewise set before the hooks
// run.
void Engine::SendApplicationPause(bool paused) {
    _paused = paused;
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = _live[i]) {
            Guarded(behaviour, "OnApplicationPause",
                    [behaviour, paused] { behaviour->OnApplicationPause(paused); });
        }
    }
    CompactLive();
}

// ---------------------------------------------------------------------------------------------------
// Objects and the life of components

void Engine::AddObject(SceneObject* object) {
    // Remembers the slot, so that DestroyNow can remove the object without a search.
    object->_engineIndex = _objects.size();
    _objects.push_back(object);
}

void Engine::AddRoot(Transform* transform, int index) {
    // An index that is negative or past the end means "append".
    if (index < 0 || index > static_cast<int>(_roots.size())) {
        _roots.push_back(transform);
    } else {
        _roots.insert(_roots.begin() + index, transform);
    }
}

void Engine::RemoveRoot(Transform* transform) {
    std::erase(_roots, transform);
}

Component* Engine::Adopt(SceneObject* object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_owner = object;
    object->_components.push_back(std::move(component));
    // Inside a build scope no hook runs yet: the component is noted by handle and EndBuild wakes
    // it, once the whole group is in place.
    if (_buildDepth > 0) {
        raw->_pending = true;
        _built.push_back(raw->Handle());
        return raw;
    }
    if (object->_activeInHierarchy) {
        // Awake may destroy the component or switch its object off, so the handle is taken
        // beforehand and both are checked before it goes live. On an inactive object nothing runs
        // until Activate.
        const ObjectHandle handle = raw->Handle();
        Wake(raw);
        if (Object::Resolve(handle) && object->_activeInHierarchy && raw->IsSwitchedOn()) {
            MakeLive(raw);
        }
    }
    return raw;
}

void Engine::Wake(Component* component) {
    if (component->_awoken) {
        return;
    }
    // Set before the hook, so an activation caused by Awake itself cannot run it a second time.
    component->_awoken = true;
    Guarded(component, "Awake", [component] { component->Awake(); });
}

void Engine::MakeLive(Component* component) {
    if (component->_live || component->_destroyed) {
        return;
    }
    component->_live = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        // The behaviour is entered in the live list before OnEnable runs, so an OnEnable that
        // switches it off again finds a slot to clear. `_started` outlasts switching off, so Start
        // is not queued again on a later OnEnable.
        behaviour->_liveIndex = _live.size();
        _live.push_back(behaviour);
        if (!behaviour->_started && !behaviour->_startQueued) {
            behaviour->_startQueued = true;
            _startQueue.push_back(behaviour);
        }
    }
    Guarded(component, "OnEnable", [component] { component->OnEnable(); });
}

void Engine::MakeNotLive(Component* component) {
    if (!component->_live) {
        return;
    }
    component->_live = false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        if (behaviour->_liveIndex < _live.size() && _live[behaviour->_liveIndex] == behaviour) {
            // The slot is cleared, not erased, because a walk over `_live` may be in progress and
            // its indices must hold. CompactLive closes the gap afterwards.
            _live[behaviour->_liveIndex] = nullptr;
            _liveDirty = true;
        }
        if (behaviour->_startQueued) {
            // Without this the queue would keep a raw pointer to a behaviour that may be freed
            // before the next RunStarts.
            std::erase(_startQueue, behaviour);
            behaviour->_startQueued = false;
        }
    }
    Guarded(component, "OnDisable", [component] { component->OnDisable(); });
}

void Engine::SetBehaviourEnabled(Behaviour* behaviour, bool enabled) {
    behaviour->_enabled = enabled;
    SceneObject* object = behaviour->gameObject();
    // In these cases only the flag is stored. Activate or EndBuild reads it later through
    // IsSwitchedOn and decides then whether the component goes live.
    if (!object || !object->_activeInHierarchy || behaviour->_pending || !behaviour->_awoken) {
        return;
    }
    if (enabled) {
        MakeLive(behaviour);
    } else {
        MakeNotLive(behaviour);
    }
}

void Engine::RefreshActivation(SceneObject* object) {
    const Transform* parent = object->_transform->parent();
    // An object is active only when its own switch is on and its parent, if any, is active.
    // Comparing this with the stored state makes the hooks follow a change and not each refresh.
    const bool shouldBeActive = object->_activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
    if (shouldBeActive && !object->_activeInHierarchy) {
        Activate(object);
    } else if (!shouldBeActive && object->_activeInHierarchy) {
        Deactivate(object);
    }
}

void Engine::Activate(SceneObject* object) {
    // Set before the hooks, so they see the object as active and components they add to it wake at
    // once through Adopt.
    object->_activeInHierarchy = true;
    const ObjectHandle handle = object->Handle();
    // Hooks may add components, re-parent or switch the object off again: re-check after each.
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
        Component* component = object->_components[i].get();
        // Pending components are left to EndBuild, and the transform gets no life hooks here.
        if (component->_pending || component->_destroyed || component == object->_transform) {
            continue;
        }
        Wake(component);
        if (!Object::Resolve(handle) || !object->_activeInHierarchy) {
            return;
        }
        if (component->IsSwitchedOn() && !component->_destroyRequested) {
            MakeLive(component);
        }
        if (!object->_activeInHierarchy) {
            return;
        }
    }
    // Children are copied as handles because a hook may destroy or move them during the walk. Each
    // is then checked again: it must still exist, still hang under this object, be switched on and
    // not be active already.
    std::vector<ObjectHandle> children;
    for (Transform* child : object->_transform->_children) {
        children.push_back(child->gameObject()->Handle());
    }
    for (ObjectHandle childHandle : children) {
        auto* child = static_cast<SceneObject*>(Object::Resolve(childHandle));
        if (child && object->_activeInHierarchy && child->_transform->parent() == object->_transform &&
            child->_activeSelf && !child->_activeInHierarchy) {
            Activate(child);
        }
    }
}

void Engine::Deactivate(SceneObject* object) {
    object->_activeInHierarchy = false;
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
        Component* component = object->_components[i].get();
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            // Routines are stopped for disabled behaviours too: switching a behaviour off leaves
            // its routines running, and MakeNotLive returns at once for one that is not live.
            _routines->StopAll(behaviour);
        }
        MakeNotLive(component);
    }
    std::vector<ObjectHandle> children;
    for (Transform* child : object->_transform->_children) {
        children.push_back(child->gameObject()->Handle());
    }
    for (ObjectHandle childHandle : children) {
        auto* child = static_cast<SceneObject*>(Object::Resolve(childHandle));
        if (child && child->_activeInHierarchy && child->_transform->parent() == object->_transform) {
            Deactivate(child);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Build scopes

void Engine::BeginBuild() {
    ++_buildDepth;
}

void Engine::EndBuild() {
    // Scopes may nest; only the end of the outermost one wakes what was built.
    if (--_buildDepth > 0) {
        return;
    }
    std::vector<ObjectHandle> built;
    // Taken out of the member first, so that build scopes opened by the hooks below gather into a
    // list of their own.
    built.swap(_built);
    std::vector<SceneObject*> owners;
    std::unordered_set<SceneObject*> seen;
    for (ObjectHandle handle : built) {
        if (auto* component = static_cast<Component*>(Object::Resolve(handle))) {
            component->_pending = false;
            // Each owner is listed once, however many of its components were built.
            if (seen.insert(component->_owner).second) {
                owners.push_back(component->_owner);
            }
        }
    }
    std::vector<std::pair<std::vector<int>, ObjectHandle>> ordered;
    ordered.reserve(owners.size());
    for (SceneObject* owner : owners) {
        ordered.emplace_back(HierarchyPath(owner->_transform), owner->Handle());
    }
    // Owners go in hierarchy order, parents before children: {0}, {0, 1}, {1}. The paths are
    // worked out before any hook runs, so moves made by hooks do not change the order. Equal paths
    // keep the order of building.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::unordered_set<std::uint64_t> builtSet = [&built] {
        std::unordered_set<std::uint64_t> set;
        for (ObjectHandle h : built) {
            // Packs a handle into one key, index in the high half and generation in the low: index
            // 5 with generation 2 gives (5 << 32) | 2. The generation keeps a reused index from
            // matching.
            set.insert((static_cast<std::uint64_t>(h.index) << 32) | h.generation);
        }
        return set;
    }();
    for (const auto& [path, ownerHandle] : ordered) {
        auto* owner = static_cast<SceneObject*>(Object::Resolve(ownerHandle));
        if (!owner || !owner->_activeInHierarchy) {
            continue; // its components wake at its first activation
        }
        for (std::size_t i = 0; i < owner->_components.size(); ++i) {
            Component* component = owner->_components[i].get();
            const ObjectHandle h = component->Handle();
            // Components that hooks add during this walk are not in the set; Adopt or a build
            // scope of their own takes care of them.
            if (!builtSet.contains((static_cast<std::uint64_t>(h.index) << 32) | h.generation)) {
                continue;
            }
            Wake(component);
            // Awake may have destroyed the owner or switched it off. Components not yet woken then
            // wait for the next activation.
            if (!Object::Resolve(ownerHandle) || !owner->_activeInHierarchy) {
                break;
            }
            if (component->IsSwitchedOn() && !component->_destroyRequested) {
                MakeLive(component);
            }
        }
    }
}

BuildScope::BuildScope() {
    Engine::Current().BeginBuild();
}
BuildScope::~BuildScope() {
    Engine::Current().EndBuild();
}

// ---------------------------------------------------------------------------------------------------
// Destruction

void Engine::RequestDestroy(SceneObject* object) {
    if (object->_destroyRequested) {
        return;
    }
    // The flag keeps an object from being queued twice, and the queue holds handles because the
    // object may be freed along with its parent first.
    object->_destroyRequested = true;
    _destroyQueue.push_back(object->Handle());
}

void Engine::RequestDestroy(Component* component) {
    if (component->_destroyRequested) {
        return;
    }
    component->_destroyRequested = true;
    _destroyQueue.push_back(component->Handle());
}

void Engine::FlushDestroys() {
    // Hooks run during destruction may ask for more; keep going until none is left.
    while (!_destroyQueue.empty()) {
        std::vector<ObjectHandle> queue;
        queue.swap(_destroyQueue);
        for (ObjectHandle handle : queue) {
            // Something already freed earlier in this queue resolves to null; both casts then give
            // null and the entry is skipped.
            Object* target = Object::Resolve(handle);
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                DestroyNow(object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(component);
            }
        }
    }
}

namespace {
void CollectSubtree(SceneObject* object, std::vector<ObjectHandle>& out) {
    // Parents are added before their children, so walking the result backwards meets children
    // first.
    out.push_back(object->Handle());
    for (Transform* child : object->transform()->Children()) {
        CollectSubtree(child->gameObject(), out);
    }
}
} // namespace

void Engine::DestroyNow(SceneObject* object) {
    // Deactivating first gives OnDisable to the whole live subtree before the first OnDestroy
    // runs.
    if (object->_activeInHierarchy) {
        Deactivate(object);
    }
    std::vector<ObjectHandle> subtree;
    CollectSubtree(object, subtree);
    for (ObjectHandle handle : subtree) {
        auto* node = static_cast<SceneObject*>(Object::Resolve(handle));
        if (!node) {
            continue;
        }
        node->_destroyRequested = true;
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            Component* component = node->_components[i].get();
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                _routines->StopAll(behaviour);
            }
            // OnDestroy is the counterpart of Awake, so a component that never woke does not get
            // it. The flag is set before the call to keep it to one run.
            if (component->_awoken && !component->_destroyed) {
                component->_destroyed = true;
                Guarded(component, "OnDestroy", [component] { component->OnDestroy(); });
            }
            // Marks those that never woke as well, so that MakeLive refuses them from now on.
            component->_destroyed = true;
        }
    }
    // Free leaves first so no child outlives its parent's list.
    object->_transform->DetachFromParent();
    // Collected afresh because the OnDestroy hooks may have added, moved or freed children.
    subtree.clear();
    CollectSubtree(object, subtree);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        auto* node = static_cast<SceneObject*>(Object::Resolve(*it));
        if (!node) {
            continue;
        }
        for (const auto& component : node->_components) {
            if (component->_live) {
                MakeNotLive(component.get()); // made live by a hook during destruction
            }
        }
        // Removes the node by moving the last object into its slot: taking out slot 1 of four puts
        // the object from slot 3 there. This does not keep the order of `_objects`. The moved
        // object's index must be updated, or its own removal would hit the wrong slot.
        SceneObject* last = _objects.back();
        last->_engineIndex = node->_engineIndex;
        _objects[node->_engineIndex] = last;
        _objects.pop_back();
        node->_transform->_children.clear();
        delete node;
    }
}

void Engine::DestroyComponentNow(Component* component) {
    // The transform cannot be removed by itself, because activation and destruction use the
    // object's `_transform` without a null check.
    if (component == component->_owner->_transform) {
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        _routines->StopAll(behaviour);
    }
    MakeNotLive(component);
    if (component->_awoken && !component->_destroyed) {
        component->_destroyed = true;
        Guarded(component, "OnDestroy", [component] { component->OnDestroy(); });
    }
    auto& components = component->_owner->_components;
    // The list owns the component, so erasing it frees it; `component` must not be used after this
    // line.
    std::erase_if(components, [component](const auto& c) { return c.get() == component; });
}

void Engine::DestroyAllObjects(bool keepKept) {
    // Bounded so that a hook that keeps making objects while the engine shuts down cannot hang it.
    for (int pass = 0; pass < 16; ++pass) {
        bool any = false;
        for (Transform* root : std::vector<Transform*>(_roots)) {
            SceneObject* object = root->gameObject();
            if (!(keepKept && object->_keepAcrossLoads)) {
                RequestDestroy(object);
                any = true;
            }
        }
        FlushDestroys();
        // Ends after a pass that found no root to remove. If a hook in the first pass makes a new
        // root, the second pass removes it and the third finds none and returns.
        if (!any) {
            return;
        }
    }
    if (!keepKept && !_objects.empty()) {
        Log::Warning(kEngineModule, "objects were still being made while the engine shut down");
        while (!_objects.empty()) {
            // Climbs to the root so that DestroyNow takes the whole tree at once. This loop has no
            // limit on passes and ends when `_objects` is empty.
            Transform* root = _objects.back()->_transform->root();
            DestroyNow(root->gameObject());
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    _sceneBuilders[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return _sceneBuilders.contains(name);
}

bool Engine::RequestSceneLoad(const std::string& name, std::function<void()> onLoaded) {
    if (!HasScene(name)) {
        Log::Error(kEngineModule, "no scene named '" + name + "'");
        return false;
    }
    // A later request in the same frame replaces the name, but the callbacks of earlier ones are
    // kept and run after whichever scene is loaded.
    _pendingScene = name;
    if (onLoaded) {
        _pendingSceneCallbacks.push_back(std::move(onLoaded));
    }
    return true;
}

void Engine::LoadPendingScene() {
    if (_pendingScene.empty()) {
        return;
    }
    // The name and callbacks are taken out before anything runs, so a load requested by a hook,
    // the builder or a callback stays pending for the next frame.
    const std::string name = std::exchange(_pendingScene, {});
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(_pendingSceneCallbacks);
    DestroyAllObjects(true);
    _activeScene = name;
    try {
        // The scope closes before the callbacks run, so active objects of the new scene have had
        // Awake and OnEnable by then. It closes also when the builder throws, so whatever was
        // built up to that point still wakes.
        BuildScope scope;
        _sceneBuilders.at(name)();
    } catch (const std::exception& e) {
        Log::Error(kEngineModule, "building scene '" + name + "' failed: " + e.what());
    }
    for (auto& callback : callbacks) {
        callback();
    }
}

} // namespace eng
