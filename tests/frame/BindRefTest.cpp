/*
 * Checks that a callback made by BindRef reaches its target while that is alive, and is dropped
 * with a log line once it is destroyed. The tests call the bound functions directly and read the
 * effect from the target's fields.
 */
#include "frame/BindRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Target : eng::Behaviour {
    std::string strLast;
    int nCalls = 0;
    void OnDone() { ++nCalls; }
    void OnResult(const std::string& strText_, int nValue_) {
        ++nCalls;
        strLast = strText_ + std::to_string(nValue_);
    }
};

bool LogHas(const std::string& text) {
    for (const std::string& line : Debug::logList()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class BoundCallback : public ::testing::Test {
protected:
    eng::testing::TestEngine test;
    eng::SceneObject* object = eng::SceneObject::Create("screen");
    Target* target = object->AddComponent<Target>();
};

TEST_F(BoundCallback, ReachesALiveTargetWithItsArgumentsEvenWhenInactive) {
    std::function<void(const std::string&, int)> onResult = BindRef(target, &Target::OnResult);
    // A lambda taking the target works like a member function. It leaves nCalls alone, so the
    // count below stays 1.
    std::function<void()> onDone = BindRef(target, [](Target& self_) { self_.strLast += "!"; });
    object->SetActive(false);
    onResult("coins ", 40);
    onDone();
    EXPECT_EQ(target->nCalls, 1);
    EXPECT_EQ(target->strLast, "coins 40!");
}

TEST_F(BoundCallback, DoesNothingOnceTheTargetIsDestroyedNotEvenToItsSlotsNextOwner) {
    std::function<void()> onDone = BindRef(target, &Target::OnDone);
    // Kept to prove that the successor takes over the same slot. A callback that knew its target
    // by slot index alone would then call the wrong component.
    const std::uint32_t slot = target->Handle().index;
    eng::Destroy(target);
    onDone();
    EXPECT_EQ(target->nCalls, 1) << "a destruction takes effect at the frame's end";
    // The destruction happens in this step, which frees the slot for the next component.
    test.StepFrames(1);

    Target* successor = object->AddComponent<Target>();
    ASSERT_EQ(successor->Handle().index, slot) << "the freed slot is reused";
    onDone();
    EXPECT_EQ(successor->nCalls, 0);
    EXPECT_TRUE(LogHas("Target was dropped"));
}

} // namespace
