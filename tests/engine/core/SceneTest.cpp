/*
 * Registers two small scenes by name and checks when loading swaps objects, which ones survive and
 * what an unknown name gives. A load is requested first and carried out at a frame's end, so the
 * tests step the engine before looking for the new roots. The last test uses an engine of its own
 * to see what its destruction does.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using eng::SceneManager;
using eng::SceneObject;

struct Marker : eng::Behaviour {
    // Static because the scene functions create the markers themselves and hand back no pointer.
    // It keeps its value between tests, so SetUp resets it.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Marker::awakes = 0;
        SceneManager::RegisterScene("A", [] { SceneObject::Create("a-root")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("B", [] { SceneObject::Create("b-root")->AddComponent<Marker>(); });
    }
    eng::testing::TestEngine test;
};

TEST_F(Scenes, LoadReplacesAllButKeptObjectsAtFrameEnd) {
    SceneManager::LoadScene("A");
    test.StepFrames(1);
    SceneObject* kept = SceneObject::Create("kept");
    SceneObject* child = SceneObject::Create("kept-child", kept->transform());
    // Asked of the child, this keeps the whole tree from its root down; the path "kept/kept-child"
    // is still found after the load.
    eng::DontDestroyOnLoad(child); // keeps its root
    eng::Ref<SceneObject> aRoot = SceneObject::Find("a-root");
    ASSERT_TRUE(aRoot);

    ASSERT_TRUE(SceneManager::LoadScene("B"));
    EXPECT_TRUE(aRoot) << "nothing happens before the frame ends";
    test.StepFrames(1);
    EXPECT_FALSE(aRoot);
    EXPECT_NE(SceneObject::Find("b-root"), nullptr);
    EXPECT_NE(SceneObject::Find("kept/kept-child"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
    // One Awake from a-root and one from b-root, so each scene function ran once.
    EXPECT_EQ(Marker::awakes, 2);
}

TEST_F(Scenes, AsyncLoadIsAwaitableAndUnknownSceneIsAnError) {
    struct Loader : eng::Behaviour {
        bool loaded = false;
        eng::Routine Load() {
            co_await SceneManager::LoadSceneAsync("A");
            loaded = SceneObject::Find("a-root") != nullptr;
        }
    };
    SceneObject* host = SceneObject::Create("host");
    // The routine runs on this object, so it must outlive the scene change to resume after the
    // co_await and set loaded.
    eng::DontDestroyOnLoad(host);
    auto* loader = host->AddComponent<Loader>();
    loader->StartRoutine(loader->Load());
    test.StepFrames(2);
    EXPECT_TRUE(loader->loaded);

    eng::LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // An unknown name gives a null operation, so a caller must check it before awaiting.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(Scenes, ShutdownRunsDestroyHooksOfEveryObject) {
    struct Counter : eng::Behaviour {
        int* destroyed;
        void OnDestroy() override { ++*destroyed; }
    };
    // Declared outside the inner block because the counters write to it while that engine is being
    // destroyed.
    int destroyed = 0;
    {
        eng::testing::TestEngine inner;
        for (int i = 0; i < 3; ++i) {
            SceneObject::Create("x")->AddComponent<Counter>()->destroyed = &destroyed;
        }
        eng::DontDestroyOnLoad(SceneObject::Create("kept"));
    }
    // No frame was stepped and no Destroy was called: the engine's destructor ran the three hooks.
    EXPECT_EQ(destroyed, 3);
}

} // namespace
