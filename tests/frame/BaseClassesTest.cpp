/*
 * Checks the base classes that game objects share: the plain and the scene-object singletons, the
 * bases that show and hide their object, and the debug label. Manager serves as a probe whose
 * hooks count how often an instance is set up and released, so the tests can follow one through
 * creation, release, destruction and re-creation. Destruction needs a stepped frame to take
 * effect, while Release and its Term hook act at once.
 */
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Text.h"
#include "frame/DebugSimpleInfo.h"
#include "frame/SceneBase.h"
#include "frame/Singleton.h"
#include "frame/SingletonForSceneObject.h"
#include "frame/TransformBehaviour.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

struct Counter : Singleton<Counter> {
    int value = 0;
};

struct Manager : SingletonForSceneObject<Manager> {
    // Static because the counts span several instances; the fixture resets them, as they also
    // outlive each test's engine.
    static inline int awakes = 0;
    static inline int terms = 0;
    int wired = 0;
    void NexoAwake() override { ++awakes; }
    void Term() override { ++terms; }
};

struct Screen : SceneBase<Screen> {};

class BaseClasses : public ::testing::Test {
protected:
    void SetUp() override { Manager::awakes = Manager::terms = 0; }
    eng::testing::TestEngine test;
};

TEST(PlainSingleton, OneInstanceFromEveryThread) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element and the vector never
    // reallocates under them.
    std::vector<Counter*> seen(8);
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&seen, i] { seen[i] = Counter::Instance(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(std::set<Counter*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(seen[0], Counter::Instance());
}

TEST_F(BaseClasses, InstanceMakesAWorkingEmptyOneOnceAndAgainAfterRelease) {
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Manager::awakes, 1);
    // Taken before the release, since the Ref is what shows later that the object was destroyed.
    eng::Ref<eng::SceneObject> object = first->gameObject();

    Manager::Release();
    EXPECT_EQ(Manager::terms, 1);
    test.StepFrames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(Manager::terms, 1) << "the destroy hook does not release twice";

    Manager* fresh = Manager::Instance();
    EXPECT_NE(fresh->gameObject(), nullptr);
    EXPECT_EQ(Manager::awakes, 2);
}

// The first component added becomes the instance. The second one stays a component, but its
// NexoAwake is not called and it does not replace the first.
TEST_F(BaseClasses, SecondInstanceStaysUnregisteredAndDestroyingTheFirstReleasesIt) {
    Manager* first = eng::SceneObject::Create("m1")->AddComponent<Manager>();
    Manager* second = eng::SceneObject::Create("m2")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_NE(second, first);
    EXPECT_EQ(Manager::awakes, 1);
    eng::Destroy(first->gameObject());
    test.StepFrames(1);
    EXPECT_EQ(Manager::terms, 1);
    EXPECT_FALSE(Manager::HasInstance());
}

TEST_F(BaseClasses, InstanceReadInsideABuildScopeIsTheOneItMade) {
    Manager* made = nullptr;
    {
        // The scope holds NexoAwake back until it closes, so fields such as wired can be set
        // first. Instance must already return the new manager meanwhile, or a second read would
        // make another.
        eng::BuildScope scope;
        made = Manager::Instance();
        made->wired = 3;
        EXPECT_EQ(Manager::Instance(), made);
        EXPECT_EQ(Manager::awakes, 0);
    }
    EXPECT_EQ(Manager::awakes, 1);
    EXPECT_EQ(Manager::Instance(), made);
}

TEST_F(BaseClasses, SceneBaseShowsAndHidesItsObject) {
    Screen* screen = Screen::Instance();
    screen->Hide();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    screen->Show();
    EXPECT_TRUE(screen->gameObject()->activeSelf());
}

TEST_F(BaseClasses, TransformBehaviourSetsZAndShowsItsObject) {
    auto* element = eng::SceneObject::Create("e")->AddComponent<TransformBehaviour>();
    // Set through cachedTransform and read back through transform, so both must lead to the same
    // transform; SetLocalZ keeps x and y.
    element->cachedTransform()->SetLocalPosition({1, 2, 3});
    element->SetLocalZ(5);
    EXPECT_EQ(element->transform()->localPosition(), (eng::Vector3{1, 2, 5}));
    element->Hide();
    EXPECT_FALSE(element->IsShowSelf());
    EXPECT_FALSE(element->IsShowInHierarchy());
    element->Show();
    EXPECT_TRUE(element->IsShowInHierarchy());
}

} // namespace

namespace {

TEST(DebugInfoLabel, ShowsServerPlatformVersionAndUser) {
    eng::testing::TestEngine test;
    DebugSimpleInfo* info = DebugSimpleInfo::Instance();
    auto* label = eng::SceneObject::Create("label")->AddComponent<eng::Text>();
    info->textInfo = label;
    info->SetServer("dev");
    info->SetUID("u1");
    EXPECT_EQ(label->text(), ",dev,aos,1.6.0,uid:u1");
    // Reset clears the user only; the server name stays.
    info->Reset();
    EXPECT_EQ(label->text(), ",dev,aos,1.6.0,uid:");
    info->SetActive(false);
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

} // namespace
