/*
 * Checks single tweens from start to end: the values the shortcuts write, the frame on which a
 * tween completes, delays, kills, loops, pausing, lost targets, reused slots and capacity. A test
 * builds a Scene, which brings its own engine and the objects to tween, starts tweens on it, steps
 * a counted number of frames and compares values and log. Log entries have the form label@frame,
 * so a callback that is early, late or repeated fails the comparison. Expected numbers follow from
 * the frame step: at 60 frames per second, 0.5 s is 30 frames.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::Color;
using eng::DOTween;
using eng::Ease;
using eng::SceneObject;
using eng::Tween;
using eng::TweenValue;
using eng::Vector3;

std::string At(const std::string& what) {
    // Reads the frame count at the moment of the call, so call it from inside the callback whose
    // time matters.
    return what + "@" + std::to_string(eng::Time::frameCount());
}

// A box under a moved and scaled parent, with the components the shortcuts tween.
struct Scene {
    // Must stay the first member: the initialisers below create scene objects and need a running
    // engine.
    eng::testing::TestEngine test;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* box = SceneObject::Create("box", parent->transform());
    eng::Transform* transform = box->transform();
    eng::Image* image = box->AddComponent<eng::Image>();
    eng::CanvasGroup* group = box->AddComponent<eng::CanvasGroup>();
    eng::Text* text = SceneObject::Create("label")->AddComponent<eng::Text>();
    eng::SpriteRenderer* sprite = SceneObject::Create("sprite")->AddComponent<eng::SpriteRenderer>();
    std::vector<std::string> log;

    // The parent's offset and scale make world and local positions differ, so a shortcut that
    // mixed up the two would miss its expected values.
    explicit Scene(double frameStep = 1.0 / 60.0) : test(frameStep) {
        parent->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
        parent->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        transform->SetLocalPosition({10.0f, 20.0f, 0.0f});
    }
    std::function<void()> Mark(const std::string& what) {
        // The callback keeps a pointer to this Scene, so the Scene must stay in place for as long
        // as the tween can still complete.
        return [this, what] { log.push_back(At(what)); };
    }
};

// The overloads turn vectors and colours into the same four-number value, so one table can compare
// them. A vector leaves the fourth number 0.
TweenValue Of(Vector3 v) {
    return eng::ToTweenValue(v);
}
TweenValue Of(Color c) {
    return eng::ToTweenValue(c);
}

// Runs a table of shortcuts through the same steps: start with linear ease, compare at the halfway
// frame, then compare at the end. A new shortcut needs only a new row.
TEST(Tween, EachShortcutTweensItsPropertyAndEndsExactly) {
    struct Case {
        const char* name;
        std::function<Tween(Scene&)> start;
        std::function<TweenValue(Scene&)> read;
        TweenValue half; // linear, at 0.25 s of 0.5 s
        TweenValue end;
    };
    // Lives outside the loop and is shared by the two number cases, so what one of them leaves
    // behind is still there for the next.
    float value = 10.0f;
    auto world = [](Scene& s) { return Of(s.transform->position()); };
    auto local = [](Scene& s) { return Of(s.transform->localPosition()); };
    auto scale = [](Scene& s) { return Of(s.transform->localScale()); };
    auto imageColor = [](Scene& s) { return Of(s.image->color()); };
    auto spriteColor = [](Scene& s) { return Of(s.sprite->color); };
    auto number = [&value](Scene&) { return TweenValue{value, 0, 0, 0}; };
    const Case cases[] = {
        // The box starts at world (120, 40): parent (100, 0) + 2 × local (10, 20).
        {"DOMove",
         [](Scene& s) {
             // World x goes from 120 to 300, so halfway is 210; y is 40 at both ends.
             return eng::DOMove(s.transform, {300, 40, 0}, 0.5f);
         },
         world,
         {210, 40, 0, 0},
         {300, 40, 0, 0}},
        {"DOLocalMove",
         [](Scene& s) {
             // Halfway per axis: 10 to 50 gives 30, 20 to -20 gives 0, and 0 to 4 gives 2.
             return eng::DOLocalMove(s.transform, {50, -20, 4}, 0.5f);
         },
         local,
         {30, 0, 2, 0},
         {50, -20, 4, 0}},
        {"DOLocalMoveX",
         [](Scene& s) { return eng::DOLocalMoveX(s.transform, 60, 0.5f); },
         local,
         {35, 20, 0, 0},
         {60, 20, 0, 0}},
        {"DOLocalMoveY",
         [](Scene& s) { return eng::DOLocalMoveY(s.transform, -40, 0.5f); },
         local,
         {10, -10, 0, 0},
         {10, -40, 0, 0}},
        {"DOScale uniform",
         [](Scene& s) { return eng::DOScale(s.transform, 3.0f, 0.5f); },
         scale,
         {2, 2, 2, 0},
         {3, 3, 3, 0}},
        {"DOScale vector",
         [](Scene& s) {
             // From scale 1 the axes move apart: x reaches 1.5 and y 0.75 at half time, while z
             // stays at 1.
             return eng::DOScale(s.transform, Vector3{2, 0.5f, 1}, 0.5f);
         },
         scale,
         {1.5f, 0.75f, 1, 0},
         {2, 0.5f, 1, 0}},
        {"DOColor image",
         [](Scene& s) {
             // The image starts opaque white, so alpha falls from 1 to 0 along with the colour and
             // is 0.5 halfway.
             return eng::DOColor(s.image, {0, 0.5f, 1, 0}, 0.5f);
         },
         imageColor,
         {0.5f, 0.75f, 1, 0.5f},
         {0, 0.5f, 1, 0}},
        {"DOFade image",
         [](Scene& s) { return eng::DOFade(s.image, 0.0f, 0.5f); },
         imageColor,
         {1, 1, 1, 0.5f},
         {1, 1, 1, 0}},
        {"DOColor text",
         [](Scene& s) { return eng::DOColor(s.text, Color::Black(), 0.5f); },
         [](Scene& s) { return Of(s.text->color()); },
         {0.5f, 0.5f, 0.5f, 1},
         {0, 0, 0, 1}},
        {"DOColor sprite",
         [](Scene& s) {
             // From white to red: only green and blue change, and both are 0.5 halfway.
             return eng::DOColor(s.sprite, {1, 0, 0, 1}, 0.5f);
         },
         spriteColor,
         {1, 0.5f, 0.5f, 1},
         {1, 0, 0, 1}},
        {"DOFade sprite",
         [](Scene& s) { return eng::DOFade(s.sprite, 0.2f, 0.5f); },
         spriteColor,
         {1, 1, 1, 0.6f},
         {1, 1, 1, 0.2f}},
        {"DOFade group",
         [](Scene& s) { return eng::DOFade(s.group, 0.0f, 0.5f); },
         [](Scene& s) {
             // A group has just an alpha to compare, so it goes in the fourth place, where colours
             // keep theirs.
             return TweenValue{0, 0, 0, s.group->alpha};
         },
         {0, 0, 0, 0.5f},
         {0, 0, 0, 0}},
        {"DOFloat",
         [&value](Scene&) { return eng::DOFloat(2, 4, 0.5f, [&value](float v) { value = v; }); },
         number,
         {3, 0, 0, 0},
         {4, 0, 0, 0}},
        {"DOTween::To",
         [&value](Scene&) {
             // The DOFloat case before this one left 4 here. Resetting to 10 makes the getter's
             // start value known: halfway from 10 to 20 is 15.
             value = 10.0f;
             return DOTween::To([&value] { return value; }, [&value](float v) { value = v; }, 20, 0.5f);
         },
         number,
         {15, 0, 0, 0},
         {20, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh Scene per case restarts the frame count, so completion is expected at frame 30
        // in each of them.
        Scene scene;
        Tween tween = c.start(scene).SetEase(Ease::Linear).OnComplete(scene.Mark("done"));
        scene.test.StepFrames(15);
        const TweenValue half = c.read(scene);
        // The halfway value is computed from summed frame times and needs a tolerance. The end
        // value below is compared exactly, because a finished tween must land on its target
        // without rounding error.
        for (std::size_t i = 0; i < half.size(); ++i) {
            EXPECT_NEAR(half[i], c.half[i], 1e-4f) << c.name << " [" << i << "]";
        }
        scene.test.StepFrames(15);
        EXPECT_EQ(c.read(scene), c.end) << c.name;
        EXPECT_EQ(scene.log, std::vector<std::string>{"done@30"}) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST(Tween, CompletesOnTheExpectedFrameWithTheDefaultOutQuadEase) {
    // The field frames is the step on which the tween must complete. A duration shorter than one
    // frame, even 0, still takes one step.
    struct Case {
        float duration;
        double frameStep;
        int frames;
    };
    // At 50 frames per second the float frame time is a hair under 0.02 s: 25 of them still make 0.5 s.
    for (const Case c : {Case{0.5f, 1.0 / 60, 30}, Case{1.0f, 1.0 / 60, 60}, Case{0.5f, 1.0 / 50, 25},
                         Case{0.01f, 1.0 / 60, 1}, Case{0.0f, 1.0 / 60, 1}}) {
        Scene scene(c.frameStep);
        scene.transform->SetLocalPosition({10, 0, 0});
        const Tween tween =
            eng::DOLocalMove(scene.transform, {100, 0, 0}, c.duration).OnComplete(scene.Mark("done"));
        // Tweens that finish in a single step have no frame in between to look at.
        if (c.frames >= 2) {
            scene.test.StepFrames(c.frames / 2);
            // The integer division keeps this on a whole frame. For 25 frames: 12 × 0.02 / 0.5 =
            // 0.48, eased to 1 - 0.52² = 0.7296, so x is about 75.66.
            const auto share = static_cast<float>(c.frames / 2 * c.frameStep / c.duration);
            const float outQuad = 1.0f - (1.0f - share) * (1.0f - share);
            EXPECT_NEAR(scene.transform->localPosition().x, 10 + 90 * outQuad, 1e-3f) << c.duration;
            // Stops one frame before the end, 12 + 12 = 24 of 25, to show that the tween does not
            // finish early.
            scene.test.StepFrames(c.frames - c.frames / 2 - 1);
            EXPECT_LT(scene.transform->localPosition().x, 100.0f) << c.duration;
            EXPECT_TRUE(scene.log.empty()) << c.duration;
            EXPECT_TRUE(tween.IsPlaying()) << c.duration;
        }
        scene.test.StepFrames(1);
        EXPECT_EQ(scene.transform->localPosition(), (Vector3{100, 0, 0})) << c.duration;
        // Extra frames after the end would expose a callback that runs twice.
        scene.test.StepFrames(5);
        EXPECT_EQ(scene.log, std::vector<std::string>{"done@" + std::to_string(c.frames)}) << c.duration;
        EXPECT_FALSE(tween.IsActive()) << c.duration;
    }
}

TEST(Tween, DelayWaitsThenReadsTheStartValueWhenItBegins) {
    Scene scene;
    eng::DOLocalMoveX(scene.transform, 100, 0.5f)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear)
        .OnComplete(scene.Mark("done"));
    // The delay takes 15 frames, so the tween has not begun yet and must not have touched x.
    scene.test.StepFrames(10);
    EXPECT_EQ(scene.transform->localPosition().x, 10.0f);
    scene.transform->SetLocalPosition({40, 20, 0}); // moved by someone else during the delay
    scene.test.StepFrames(5 + 15);                  // the delay, then half the move
    // Halfway from 40 to 100 is 70. A start value read when the tween was created would give 55,
    // halfway from 10 to 100.
    EXPECT_NEAR(scene.transform->localPosition().x, 70.0f, 1e-3f);
    scene.test.StepFrames(15);
    EXPECT_EQ(scene.transform->localPosition(), (Vector3{100, 20, 0}));
    EXPECT_EQ(scene.log, std::vector<std::string>{"done@45"});
}

TEST(Tween, KillStopsWhereItIsOrCompletes) {
    for (const bool complete : {false, true}) {
        Scene scene;
        const Tween tween = eng::DOLocalMoveX(scene.transform, 100, 0.5f)
                                .SetEase(Ease::Linear)
                                .OnComplete(scene.Mark("done"));
        // Halfway from 10 to 100 is 55, which is where a plain kill must leave the box.
        scene.test.StepFrames(15);
        tween.Kill(complete);
        tween.Kill(complete); // a second kill does nothing
        const float expected = complete ? 100.0f : 55.0f;
        EXPECT_NEAR(scene.transform->localPosition().x, expected, 1e-3f) << complete;
        EXPECT_EQ(scene.log, complete ? std::vector<std::string>{"done@15"} : std::vector<std::string>{})
            << complete;
        EXPECT_FALSE(tween.IsActive()) << complete;
        // The tween would have ended 15 frames from here, so movement or a callback after the kill
        // would show.
        scene.test.StepFrames(30);
        EXPECT_NEAR(scene.transform->localPosition().x, expected, 1e-3f) << complete;
        EXPECT_EQ(scene.log.size(), complete ? 1u : 0u) << complete;
    }
}

TEST(Tween, KillWithCompleteBeforeTheDelayEndsJumpsToTheEnd) {
    Scene scene;
    const Tween tween = eng::DOFade(scene.image, 0.25f, 1.0f).SetDelay(1.0f).OnComplete(scene.Mark("done"));
    // Frame 3 is far inside the 60-frame delay, so the tween is killed before it has begun.
    // Completing it must still write the end value and run the callback.
    scene.test.StepFrames(3);
    tween.Kill(true);
    EXPECT_EQ(scene.image->color().a, 0.25f);
    EXPECT_EQ(scene.log, std::vector<std::string>{"done@3"});
}

TEST(Tween, DOKillKillsOnlyTheTweensOfThatTarget) {
    for (const bool complete : {false, true}) {
        Scene scene;
        eng::DOLocalMoveX(scene.transform, 100, 0.5f).OnComplete(scene.Mark("x"));
        eng::DOScale(scene.transform, 2.0f, 0.5f).OnComplete(scene.Mark("scale"));
        // The image sits on the same scene object as the transform but is a target of its own, so
        // DOKill on the transform must leave this fade running.
        const Tween fade = eng::DOFade(scene.image, 0.0f, 0.5f).OnComplete(scene.Mark("fade"));
        scene.test.StepFrames(6);
        EXPECT_EQ(eng::DOKill(scene.transform, complete), 2);
        EXPECT_EQ(scene.log,
                  complete ? (std::vector<std::string>{"x@6", "scale@6"}) : std::vector<std::string>{});
        // With complete set the scale jumps to 2; without it the scale stays at some value below
        // 2.
        EXPECT_EQ(scene.transform->localScale().x == 2.0f, complete);
        EXPECT_TRUE(fade.IsActive());
        scene.test.StepFrames(24);
        EXPECT_EQ(scene.log.back(), "fade@30");
    }
}

TEST(Tween, DestroyedTargetEndsQuietly) {
    Scene scene;
    eng::LogCapture logs;
    const Tween move = eng::DOLocalMove(scene.transform, {100, 0, 0}, 0.5f).OnComplete(scene.Mark("move"));
    // Still in its delay when the box is destroyed at frame 10, so a tween that has not begun is
    // covered too.
    const Tween fade = eng::DOFade(scene.image, 0.0f, 0.5f).SetDelay(0.5f).OnComplete(scene.Mark("fade"));
    float value = 0.0f;
    // This tween works through a getter and a setter and touches no component itself. SetTarget is
    // what ties its life to the image.
    const Tween tied =
        DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetTarget(scene.image);
    eng::DOFade(scene.sprite, 0.0f, 0.5f).OnComplete(scene.Mark("sprite")); // another object: unaffected
    scene.test.StepFrames(10);
    eng::Destroy(scene.box); // the transform, image and group go at the end of this frame
    scene.test.StepFrames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(tied.IsActive());
    const float valueAtDestroy = value;
    // Runs on to frame 71, past the end of all the tweens above, so one that lived on would change
    // the value or add to the log.
    scene.test.StepFrames(60);
    EXPECT_EQ(value, valueAtDestroy);
    EXPECT_EQ(scene.log, std::vector<std::string>{"sprite@30"});
    EXPECT_TRUE(logs.Lines().empty());
    EXPECT_EQ(eng::TweenSystem::Current().ActiveTweenCount(), 0u);
}

TEST(Tween, StaleHandleReadsNotActiveAfterItsSlotIsReused) {
    Scene scene;
    const Tween first = eng::DOScale(scene.transform, 2.0f, 0.1f);
    scene.test.StepFrames(6);
    const Tween second = eng::DOLocalMoveX(scene.transform, 50, 0.5f).OnComplete(scene.Mark("second"));
    // An assertion that ends the test, because without a shared slot the checks below would prove
    // nothing about stale handles.
    ASSERT_EQ(first.id().index, second.id().index); // the slot was reused
    EXPECT_FALSE(first.IsActive());
    // If the old handle reached the tween now in its slot, this would complete the second tween at
    // frame 6.
    first.Kill(true);
    EXPECT_TRUE(second.IsActive());
    scene.test.StepFrames(30);
    EXPECT_EQ(scene.log, std::vector<std::string>{"second@36"});
}

TEST(Tween, CallbacksStartAndKillTweensSafely) {
    Scene scene;
    // Both handles are declared before the callback that captures them by reference; victimAfter
    // gets its tween only after the killer has been made.
    Tween victimBefore;
    Tween victimAfter;
    // Made before the killer, so it is walked first in the same frame.
    victimBefore = eng::DOFade(scene.sprite, 0.0f, 1.0f).OnComplete(scene.Mark("before"));
    eng::DOLocalMoveX(scene.transform, 100, 0.5f).OnComplete([&] {
        scene.log.push_back(At("first"));
        victimBefore.Kill();
        victimAfter.Kill();
        // Begins next frame: 3 frames of 1/60 s from frame 31 on.
        eng::DOLocalMoveX(scene.transform, 0, 0.05f).SetEase(Ease::Linear).OnComplete(scene.Mark("next"));
    });
    // Made after the killer, so at frame 30 it is killed while the system has still to reach it.
    victimAfter = eng::DOFade(scene.image, 0.0f, 1.0f).OnComplete(scene.Mark("after"));
    scene.test.StepFrames(30);
    EXPECT_EQ(scene.log, std::vector<std::string>{"first@30"});
    EXPECT_EQ(scene.transform->localPosition().x, 100.0f); // the new tween has not moved it yet
    // Taken right after the kill; the same value 41 frames later proves that the fade no longer
    // runs.
    const float imageAlpha = scene.image->color().a;
    scene.test.StepFrames(1);
    // One of three linear frames from 100 to 0 is done, which leaves two thirds.
    EXPECT_NEAR(scene.transform->localPosition().x, 100.0f * 2 / 3, 1e-3f);
    // Goes past frame 60, where the two killed fades would have completed and logged.
    scene.test.StepFrames(40);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"first@30", "next@33"}));
    EXPECT_EQ(scene.image->color().a, imageAlpha);
}

// Starts a tween in its first Update: made before the tween phase, it advances in that same frame.
class StartsInUpdate : public eng::Behaviour {
public:
    void Update() override {
        // Update runs again on later frames. The flag keeps it from starting another tween on the
        // same property.
        if (!started) {
            started = true;
            eng::DOLocalMoveX(transform(), 60, 1.0f).SetEase(Ease::Linear);
        }
    }
    bool started = false;
};

TEST(Tween, TweenMadeInUpdateAdvancesTheSameFrame) {
    Scene scene;
    scene.box->AddComponent<StartsInUpdate>();
    // Set before the first Update, so the tween starts from 0 and not from the 10 that Scene sets.
    scene.transform->SetLocalPosition({0, 0, 0});
    scene.test.StepFrames(1);
    // 60 units in 60 frames is 1 per frame. A tween that waited for the next frame would still
    // read 0.
    EXPECT_NEAR(scene.transform->localPosition().x, 1.0f, 1e-4f);
}

// Three parts on one scene: loop counts, then pause and resume, then a time scale of 0.
TEST(Tween, LoopsPauseAndUnscaledTime) {
    Scene scene;
    float yoyo = 0.0f;
    float restart = 0.0f;
    float forever = 0.0f;
    eng::DOFloat(0, 1, 0.5f, [&](float v) { yoyo = v; })
        .SetLoops(2, eng::LoopType::Yoyo)
        .SetEase(Ease::Linear);
    eng::DOFloat(0, 1, 0.5f, [&](float v) { restart = v; })
        .SetLoops(3)
        .SetEase(Ease::Linear)
        .OnComplete(scene.Mark("restart"));
    const Tween endless =
        eng::DOFloat(0, 1, 0.5f, [&](float v) { forever = v; }).SetLoops(-1).SetEase(Ease::Linear);
    // 1.5 loops of 30 frames. The yoyo tween is halfway back and the restarting one halfway
    // through its second loop, so both read 0.5.
    scene.test.StepFrames(45);
    EXPECT_NEAR(yoyo, 0.5f, 1e-4f); // on its way back
    EXPECT_NEAR(restart, 0.5f, 1e-4f);
    scene.test.StepFrames(15);
    // An even number of yoyo loops ends at the start value.
    EXPECT_EQ(yoyo, 0.0f);
    scene.test.StepFrames(30);
    EXPECT_EQ(restart, 1.0f);
    // The callback runs once, after the third loop, and not at the end of the loops before it.
    EXPECT_EQ(scene.log, std::vector<std::string>{"restart@90"});
    EXPECT_TRUE(endless.IsActive());

    float held = 0.0f;
    Tween paused = eng::DOFloat(0, 1, 0.5f, [&](float v) { held = v; }).SetEase(Ease::Linear);
    scene.test.StepFrames(15);
    paused.Pause();
    // As many frames as the tween has left. It would reach 1 here if pausing did not hold it.
    scene.test.StepFrames(15);
    EXPECT_NEAR(held, 0.5f, 1e-4f);
    EXPECT_TRUE(paused.IsActive());
    EXPECT_FALSE(paused.IsPlaying());
    paused.Play();
    scene.test.StepFrames(15);
    EXPECT_EQ(held, 1.0f);

    // A start of -1 lies outside the tweened range, so the 0 expected below shows that the setter
    // was called with the start value although scaled time stood still.
    float scaled = -1.0f;
    float unscaled = -1.0f;
    // Kept as the last part, since tweens on scaled time make no progress from here on.
    eng::Time::SetTimeScale(0.0f);
    eng::DOFloat(0, 1, 0.5f, [&](float v) { scaled = v; });
    eng::DOFloat(0, 1, 0.5f, [&](float v) { unscaled = v; }).SetUpdate(true);
    scene.test.StepFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST(Tween, CapacityGrowsWhenExceededAndLogsOnce) {
    Scene scene;
    eng::LogCapture logs;
    // Capacity may come out larger than asked for, so the amounts below are worked out from what
    // the system reports.
    DOTween::SetTweensCapacity(300, 70);
    eng::TweenSystem& system = eng::TweenSystem::Current();
    const std::size_t tweenCapacity = system.tweenCapacity();
    const std::size_t sequenceCapacity = system.sequenceCapacity();
    EXPECT_GE(tweenCapacity, 300u);
    EXPECT_GE(sequenceCapacity, 70u);
    EXPECT_TRUE(logs.Lines().empty());
    int completed = 0;
    // For a capacity of 300 this is 605, more than one doubling could hold, and yet the test
    // allows only two warnings in total.
    const int tweens = static_cast<int>(tweenCapacity) * 2 + 5;
    const int sequences = static_cast<int>(sequenceCapacity) + 3;
    for (int i = 0; i < tweens; ++i) {
        eng::DOFloat(0, 1, 0.1f, [](float) {}).OnComplete([&] { ++completed; });
    }
    for (int i = 0; i < sequences; ++i) {
        DOTween::Sequence().Append(eng::DOFloat(0, 1, 0.1f, [](float) {})).OnComplete([&] { ++completed; });
    }
    // A sequence also takes a tween slot for its inner tween, so with 605 tweens and 73 sequences
    // at least 678 slots are needed.
    EXPECT_GE(system.tweenCapacity(), static_cast<std::size_t>(tweens + sequences));
    EXPECT_GE(system.sequenceCapacity(), static_cast<std::size_t>(sequences));
    EXPECT_EQ(logs.Count(eng::LogLevel::Warning), 2) << ::testing::PrintToString(logs.Lines());
    scene.test.StepFrames(6);
    // The inner tweens have no callback of their own, so a sequence counts once.
    EXPECT_EQ(completed, tweens + sequences);
    EXPECT_EQ(system.ActiveTweenCount(), 0u);
    EXPECT_EQ(system.ActiveSequenceCount(), 0u);
}

TEST(Tween, BadInputIsLoggedAndGivesAnEmptyTween) {
    Scene scene;
    eng::LogCapture logs;
    // The chained calls work on an empty tween. They must do nothing and log nothing, which the
    // count of exactly two errors confirms.
    const Tween none =
        eng::DOMove(nullptr, {1, 1, 0}, 0.5f).SetEase(Ease::InQuad).OnComplete(scene.Mark("never"));
    const Tween noSetter = eng::DOFloat(0, 1, 0.5f, nullptr);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(noSetter.IsActive());
    EXPECT_EQ(logs.Count(eng::LogLevel::Error), 2);
    scene.test.StepFrames(40);
    EXPECT_TRUE(scene.log.empty());
}

} // namespace
