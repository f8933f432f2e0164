/*
 * Drives a TestEngine frame by frame and checks which behaviour hooks run, in what order and when.
 * Recorder appends its hooks to the shared g_events list, which SetUp empties for each test; other
 * tests use small local behaviours that keep their own record. Creating, activating and adding
 * take effect at once or at the end of a BuildScope, while Start, Update and destruction need
 * StepFrames. Faults inside a hook are expected in the log and must leave the rest of the frame
 * running.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::SceneObject;

// Global so that the entries outlive the components that wrote them; OnDestroy entries are read
// after their Recorder is gone.
std::vector<std::string> g_events;

// Records every hook as "object:Hook".
class Recorder : public eng::Behaviour {
public:
    int wiredValue = 0;
    // Copied from wiredValue in Awake. The initial -1 tells "Awake has not run" from "Awake saw
    // the default 0".
    int valueSeenInAwake = -1;

protected:
    void Awake() override {
        valueSeenInAwake = wiredValue;
        Record("Awake");
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    // Uses the name of the object the component sits on, so Recorders on several objects can be
    // told apart in one list.
    void Record(const char* hook) { g_events.push_back(name() + ":" + hook); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    eng::testing::TestEngine test;
};

TEST_F(Lifecycle, ObjectMadeAtRunTimeWakesAtOnceAndStartsBeforeFirstUpdate) {
    SceneObject* object = SceneObject::Create("a");
    object->AddComponent<Recorder>();
    // Awake and OnEnable have run by the time AddComponent returns; Start waits for the first
    // frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    test.StepFrames(2);
    // Start appears in the first frame only; the second adds just Update and LateUpdate.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                                  "a:LateUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, BuildScopeWiresFieldsFirstThenWakesInHierarchyOrder) {
    Recorder* child = nullptr;
    {
        // Holds back the hooks of what is created inside the braces until the scope ends, so
        // fields can be set on components first.
        eng::BuildScope scope;
        SceneObject* root = SceneObject::Create("root");
        SceneObject* second = SceneObject::Create("second", root->transform());
        SceneObject* first = SceneObject::Create("first", root->transform());
        // Puts first ahead of second although it was created later, so that sibling order and
        // creation order differ.
        first->transform()->SetAsFirstSibling();
        child = second->AddComponent<Recorder>();
        first->AddComponent<Recorder>();
        root->AddComponent<Recorder>();
        child->wiredValue = 7; // wired after AddComponent, before any hook
        EXPECT_TRUE(g_events.empty());
    }
    EXPECT_EQ(child->valueSeenInAwake, 7);
    // Components were added in the order second, first, root, yet the parent wakes before its
    // children and the children in sibling order. Each object gets Awake and OnEnable together
    // before the next one starts.
    EXPECT_EQ(g_events, (std::vector<std::string>{"root:Awake", "root:OnEnable", "first:Awake",
                                                  "first:OnEnable", "second:Awake", "second:OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesAtFirstActivationOnlyOnce) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    // The new object's own flag is untouched; it is inactive because its parent is, so Awake is
    // held back.
    SceneObject* object = SceneObject::Create("x", parent->transform());
    object->AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(object->activeInHierarchy());
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    // The first activation gives Awake and OnEnable; the later off and on give OnDisable and
    // OnEnable without a second Awake.
    EXPECT_EQ(g_events, (std::vector<std::string>{"x:Awake", "x:OnEnable", "x:OnDisable", "x:OnEnable"}));
}

TEST_F(Lifecycle, DisabledObjectOrBehaviourGetsNoUpdate) {
    SceneObject* object = SceneObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>();
    test.StepFrames(1);
    g_events.clear();
    object->SetActive(false);
    test.StepFrames(1);
    object->SetActive(true);
    recorder->SetEnabled(false);
    test.StepFrames(1);
    // Deactivating the object and disabling the component both give OnDisable. Neither stepped
    // frame adds an Update, and reactivating does not repeat Start.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:OnDisable"}));
    EXPECT_FALSE(recorder->isActiveAndEnabled());
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndAndTakesChildren) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    // A Ref turns empty when its object is destroyed, so it can be tested afterwards, where the
    // raw pointer would dangle.
    eng::Ref<SceneObject> parentRef = parent;
    eng::Ref<SceneObject> childRef = child;
    g_events.clear();
    eng::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(parent->IsDestroyRequested());
    test.StepFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(parentRef, nullptr);
    // Hooks of the frame still ran, then disable and destroy, parent before child.
    const std::vector<std::string> tail(g_events.end() - 4, g_events.end());
    // Both objects are disabled before either is destroyed, so during OnDestroy of the parent the
    // child has already had its OnDisable. Destroying the parent was enough to take the child
    // along.
    EXPECT_EQ(tail, (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_TRUE(test.engine().Roots().empty());
}

TEST_F(Lifecycle, UsingAnEmptyRefIsLoggedAndEndsOnlyThatHook) {
    struct User : eng::Behaviour {
        eng::Ref<SceneObject> target;
        int updates = 0;
        void Update() override {
            // Counted before the reference is used, so the count still rises in frames where the
            // next line fails.
            ++updates;
            target->SetActive(false); // target is gone: reported, not undefined
        }
    };
    SceneObject* target = SceneObject::Create("target");
    auto* user = SceneObject::Create("user")->AddComponent<User>();
    user->target = target;
    eng::Destroy(target);
    eng::LogCapture log;
    test.StepFrames(3);
    // Destroy takes effect at the end of the first frame, so target is still there for the first
    // Update. The second and third fail on the empty reference, yet Update goes on being called.
    EXPECT_EQ(user->updates, 3);
    EXPECT_TRUE(log.Contains("empty reference"));
}

TEST_F(Lifecycle, FaultInOneBehaviourDoesNotStopOthers) {
    struct Faulty : eng::Behaviour {
        // The exception is caught around the hook and logged with its text; the frame then carries
        // on with other behaviours.
        void Update() override { throw std::runtime_error("boom"); }
    };
    SceneObject::Create("bad")->AddComponent<Faulty>();
    SceneObject::Create("good")->AddComponent<Recorder>();
    eng::LogCapture log;
    test.StepFrames(1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "good:Update"), g_events.end());
}

TEST_F(Lifecycle, RemovingAComponentRunsItsHooksAndKeepsTheObject) {
    SceneObject* object = SceneObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>();
    eng::Ref<Recorder> ref = recorder;
    g_events.clear();
    eng::Destroy(recorder);
    // An object cannot lose its transform. The request is refused while the Recorder's removal in
    // the same frame goes ahead, and the object itself stays.
    eng::Destroy(static_cast<eng::Component*>(object->transform())); // refused, logged
    test.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(object->transform(), nullptr);
    EXPECT_EQ(g_events.back(), "a:OnDestroy");
}

TEST_F(Lifecycle, FocusAndPauseReachLiveBehaviours) {
    struct Listener : eng::Behaviour {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool focus) override { seen.push_back(focus ? "focus" : "blur"); }
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    };
    auto* listener = SceneObject::Create("l")->AddComponent<Listener>();
    auto* asleep = SceneObject::Create("off")->AddComponent<Listener>();
    // Deactivated after it has woken, so this shows that being awake is not enough: inactive
    // behaviours are passed over.
    asleep->gameObject()->SetActive(false);
    test.SetFocus(false);
    test.SetPaused(true);
    test.SetPaused(false);
    // No frame is stepped here, so the hooks run inside the SetFocus and SetPaused calls
    // themselves.
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"blur", "pause", "resume"}));
    EXPECT_TRUE(asleep->seen.empty());
}

TEST_F(Lifecycle, AQuitTakesTheApplicationToTheBackgroundInTheNextFrameWhichIsTheLast) {
    struct Listener : eng::Behaviour {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool focus) override { seen.push_back(focus ? "focus" : "blur"); }
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
        void Update() override { seen.push_back("update"); }
    };
    // Each case lists the events of the frame after Quit, given the state before it. Steps already
    // taken are not repeated: an unfocused application gets just the pause, a minimised one
    // neither.
    const struct {
        const char* name;
        bool blurred, paused;
        std::vector<std::string> expected;
    } cases[] = {
        {"in the foreground", false, false, {"blur", "pause", "update"}},
        {"without focus", true, false, {"pause", "update"}},
        {"minimised", true, true, {"update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A second engine beside the fixture's. While it exists, SceneObject::Create puts objects
        // into it, since run.StepFrames is what updates the listener.
        eng::testing::TestEngine run;
        auto* listener = SceneObject::Create("l")->AddComponent<Listener>();
        run.StepFrames(1);
        run.SetFocus(!c.blurred);
        run.SetPaused(c.paused);
        // Drops the update of the first frame and the events from setting up the case, leaving
        // just what Quit causes.
        listener->seen.clear();
        eng::Application::Quit();
        EXPECT_FALSE(run.engine().HasStopped()) << "the frame asking runs to its end first";
        run.StepFrames(1);
        // Focus is lost before the pause, and both come ahead of that frame's Update, so Update
        // already sees the background state.
        EXPECT_EQ(listener->seen, c.expected);
        EXPECT_TRUE(run.engine().HasStopped());
        EXPECT_FALSE(run.engine().HasFocus());
        EXPECT_TRUE(run.engine().IsPaused());
        listener->seen.clear();
        run.StepFrames(1);
        // Stepping a stopped engine by hand still updates behaviours but does not send the blur
        // and pause again.
        EXPECT_EQ(listener->seen, std::vector<std::string>{"update"}) << "only once";
    }
}

TEST_F(Lifecycle, FindByTypeAndPath) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* panel = SceneObject::Create("Panel", canvas->transform());
    SceneObject* button = SceneObject::Create("Button", panel->transform());
    auto* recorder = button->AddComponent<Recorder>();
    EXPECT_EQ(SceneObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());
    EXPECT_EQ(eng::FindObjectOfType<Recorder>(), recorder);
    // Makes button inactive in the hierarchy while its own flag stays on, which is what the
    // searches below react to.
    panel->SetActive(false);
    // The search from the scene's roots skips inactive objects, unlike the search from a
    // transform.
    EXPECT_EQ(SceneObject::Find("Canvas/Panel/Button"), nullptr);
    EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform())
        << "transform find sees inactive";
    EXPECT_EQ(eng::FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects.
    EXPECT_EQ(eng::FindObjectOfType<Recorder>(true), recorder);
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(true), recorder);
    // The search starts at the object itself, so button's own transform is found before that of
    // panel.
    EXPECT_EQ(button->GetComponentInParent<eng::Transform>(), button->transform());
}

} // namespace
