#pragma once

#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Behaviour;
class Component;
class RoutineScheduler;
class SceneObject;
class Transform;

/// The running engine: owns every scene object, the clocks, the frame loop and its systems.
/// One engine is current at a time (the one made last and still alive); engine-wide accessors
/// (Time, SceneManager, FindObjectOfType…) read the current one.
///
/// Frame order of Step():
///   1. input (systems), pending Start calls
///   2. fixed steps: as many as the frame's time needs, each FixedUpdate then fixed-step routines
///   3. Update  4. routines  5. tweens  6. animators  7. LateUpdate  8. trigger contacts  9. render
///   10. end-of-frame routines  11. deferred destroys  12. a requested scene load
/// After a quit request, the next frame begins by sending focus lost and pause (see HasStopped).
class Engine {
public:
    struct Options {
        std::unique_ptr<FrameClock> frameClock;
        std::unique_ptr<WallClock> wallClock;
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static bool HasCurrent();

    /// Runs one frame.
    void Step();

    /// The system of type T, made on first use.
    template <typename T> T& GetSystem();
    /// The system of type T if it was made, else null.
    template <typename T> [[nodiscard]] T* FindSystem() const;

    [[nodiscard]] FrameClock& frameClock() { return *_frameClock; }
    [[nodiscard]] WallClock& wallClock() { return *_wallClock; }
    void SetFrameClock(std::unique_ptr<FrameClock> clock);
    void SetWallClock(std::unique_ptr<WallClock> clock);
    [[nodiscard]] RoutineScheduler& routines() { return *_routines; }

    /// Root transforms in sibling order.
    [[nodiscard]] const std::vector<Transform*>& Roots() const { return _roots; }
    [[nodiscard]] std::size_t ObjectCount() const { return _objects.size(); }

    /// Sends focus or pause to every live behaviour.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    [[nodiscard]] bool HasFocus() const { return _hasFocus; }
    [[nodiscard]] bool IsPaused() const { return _paused; }
    /// True after the frame that followed a quit request (`Application::Quit`). That frame first takes
    /// the application out of the foreground as a phone's system does before it stops an app: focus
    /// lost, then paused (each only if not so already); then it runs to its end, so what those hooks
    /// started is finished. The program stops stepping once this is true.
    [[nodiscard]] bool HasStopped() const { return _stopped; }

    /// Scene builders by name, and loading (the load happens at the end of the frame).
    void RegisterScene(const std::string& name, std::function<void()> builder);
    [[nodiscard]] bool HasScene(const std::string& name) const;
    /// False (logged) for an unknown scene.
    bool RequestSceneLoad(const std::string& name, std::function<void()> onLoaded = {});
    [[nodiscard]] const std::string& ActiveSceneName() const { return _activeScene; }

    // Time state, read through eng::Time.
    struct TimeState {
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        std::int64_t frameCount = 0;
        std::int64_t fixedStepCount = 0;
        double fixedAccumulator = 0.0;
        double lastClock = -1.0;
        int targetFrameRate = -1;
        bool quitRequested = false;
    };
    [[nodiscard]] TimeState& time() { return _time; }

    /// Hands a new component to its object (what SceneObject::AddComponent uses).
    Component* Adopt(SceneObject* object, std::unique_ptr<Component> component);

private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;
    friend class BuildScope;
    friend class RoutineScheduler;
    friend void Destroy(SceneObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(SceneObject*);

    using SystemList = std::vector<std::unique_ptr<EngineSystem>>;

    // Objects.
    void AddObject(SceneObject* object);
    void AddRoot(Transform* transform, int index);
    void RemoveRoot(Transform* transform);

    // Life of components.
    void Activate(SceneObject* object);
    void Deactivate(SceneObject* object);
    void RefreshActivation(SceneObject* object);
    void Wake(Component* component);
    void MakeLive(Component* component);
    void MakeNotLive(Component* component);
    void SetBehaviourEnabled(Behaviour* behaviour, bool enabled);
    void RequestDestroy(SceneObject* object);
    void RequestDestroy(Component* component);
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void FlushDestroys();
    void DestroyAllObjects(bool keepKept);
    void LoadPendingScene();
    void LeaveForeground();

    // Build scopes.
    void BeginBuild();
    void EndBuild();

    // Frame steps.
    void AdvanceTime();
    void RunStarts();
    void RunFixedSteps();
    void RunBehaviours(void (Behaviour::*hook)(), const char* hookName);
    void RunSystems(FramePhase phase);
    void CompactLive();
    template <typename Fn> void Guarded(Component* component, const char* hookName, Fn&& fn);
    EngineSystem* AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);

    std::unique_ptr<FrameClock> _frameClock;
    std::unique_ptr<WallClock> _wallClock;
    std::unique_ptr<RoutineScheduler> _routines;
    TimeState _time;

    std::vector<SceneObject*> _objects; // owning; freed by DestroyNow
    std::vector<Transform*> _roots;
    std::vector<Behaviour*> _live; // live behaviours in the order they became live; null = removed
    bool _liveDirty = false;
    std::vector<Behaviour*> _startQueue;
    std::vector<ObjectHandle> _destroyQueue; // scene objects and components; resolved at the flush

    int _buildDepth = 0;
    std::vector<ObjectHandle> _built; // components made inside the current build scope

    SystemList _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemsByType;

    std::unordered_map<std::string, std::function<void()>> _sceneBuilders;
    std::string _activeScene;
    std::string _pendingScene;
    std::vector<std::function<void()>> _pendingSceneCallbacks;

    bool _hasFocus = true;
    bool _paused = false;
    bool _stopped = false;
    bool _shuttingDown = false;
    Engine* _previous = nullptr;
};

/// While alive, objects and components made get all their fields wired before any hook runs; when the
/// outermost scope ends, creation hooks run in hierarchy order (then OnEnable for live ones).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

template <typename T> T& Engine::GetSystem() {
    auto it = _systemsByType.find(std::type_index(typeid(T)));
    if (it != _systemsByType.end()) {
        return static_cast<T&>(*it->second);
    }
    return static_cast<T&>(*AddSystem(std::type_index(typeid(T)), std::make_unique<T>(*this)));
}

template <typename T> T* Engine::FindSystem() const {
    auto it = _systemsByType.find(std::type_index(typeid(T)));
    return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
}

} // namespace eng
