/*
 * Runs a particle system frame by frame and checks emission, ageing, motion and how the system
 * ends. The fixture sets up a one-shot burst of 20, and tests change its settings before the first
 * frame, when the burst is actually emitted. Particles start at age 0 in the frame that emits them
 * and age by one step in later frames. The system counts as alive while it is emitting or still
 * has particles.
 */
#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using eng::ParticleSpace;
using eng::ParticleSystem;
using eng::SceneObject;

constexpr double kParticleStep = 1.0 / 64.0;

class Particles : public ::testing::Test {
protected:
    // Keep this order: the burst is built on the object, and the object needs the engine.
    eng::testing::TestEngine test{kParticleStep};
    SceneObject* object = SceneObject::Create("burst");
    ParticleSystem* system = MakeBurst(object, 20);

    // A one-shot burst; its object is active, so it plays on awake.
    static ParticleSystem* MakeBurst(SceneObject* host, int count) {
        // The component already plays when these settings are assigned, which works because
        // emission waits for the next frame.
        auto* ps = host->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.1f;
        ps->burstCount = count;
        ps->rateOverTime = 0.0f;
        // A pair gives a range from which each particle draws its own value; a single number, as
        // some tests assign, fixes it.
        ps->startLifetime = {0.2f, 0.6f};
        ps->startSpeed = {50.0f, 150.0f};
        ps->spread = 360.0f;
        return ps;
    }
};

TEST_F(Particles, BurstStaysAliveUntilItsLastParticleDies) {
    EXPECT_TRUE(system->IsAlive()); // emitting from Play on, before the first frame
    test.StepFrames(1);
    ASSERT_EQ(system->particleCount(), 20);
    float longest = 0.0f;
    for (const eng::Particle& particle : system->particles()) {
        EXPECT_GE(particle.lifetime, 0.2f);
        EXPECT_LE(particle.lifetime, 0.6f);
        longest = std::max(longest, particle.lifetime);
    }
    // Emitted with age 0 in the first frame, each later frame ages it by one step.
    const int lastLivingFrame = static_cast<int>(std::ceil(longest / kParticleStep)) - 1;
    // A particle dies in the frame that brings its age to its lifetime. With a longest life of 0.5
    // s, 32 steps, the last frame that still shows it is the 31st after emission, and the step
    // after the loop removes it.
    int frame = 0;
    while (frame < lastLivingFrame) {
        test.StepFrames(1);
        ++frame;
        ASSERT_TRUE(system->IsAlive()) << "frame " << frame;
        EXPECT_LE(system->particleCount(), 20);
    }
    // Emission lasts 0.1 s, under 7 frames, while the longest life is at least 0.2 s, nearly 13,
    // so emission is over by now.
    EXPECT_FALSE(system->isEmitting()); // alive only through its particles
    test.StepFrames(1);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
}

// The position t on the line is recovered from red, which runs from 1 to 0, and the other channels
// must match that same t. Red 0.75 means t = 0.25, so green must be 0.3 and alpha 0.875. Channels
// drawn independently would fail.
TEST_F(Particles, StartColourIsDrawnOnTheLineBetweenTwoColours) {
    const eng::Color a(1.0f, 0.2f, 0.0f, 1.0f);
    const eng::Color b(0.0f, 0.6f, 1.0f, 0.5f);
    system->burstCount = 200;
    system->SetStartColorRange(a, b);
    test.StepFrames(1);
    ASSERT_EQ(system->particleCount(), 200);
    // Both start at the wrong end of the range so that the first particle replaces them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (const eng::Particle& particle : system->particles()) {
        const float t = (particle.startColor.r - a.r) / (b.r - a.r);
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        const eng::Color expected = eng::Color::Lerp(a, b, t);
        EXPECT_NEAR(particle.startColor.g, expected.g, 1e-5f);
        EXPECT_NEAR(particle.startColor.b, expected.b, 1e-5f);
        EXPECT_NEAR(particle.startColor.a, expected.a, 1e-5f);
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
    }
    EXPECT_LT(lowest, 0.1f); // spread over the whole line, not one colour
    EXPECT_GT(highest, 0.9f);
}

TEST_F(Particles, StoppedLoopingSystemDiesOut) {
    system->loop = true;
    system->burstCount = 0;
    system->rateOverTime = 64.0f; // one a frame
    // 0.25 s is 16 frames, so at one particle a frame the count levels off at 16, with ages of 0
    // to 15 frames.
    system->startLifetime = 0.25f;
    test.StepFrames(64);
    EXPECT_TRUE(system->IsAlive());
    EXPECT_EQ(system->particleCount(), 16); // a quarter second's worth
    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    // After Stop the particles left only age. The youngest had age 0, so it survives 15 frames and
    // dies in the 16th.
    test.StepFrames(15);
    EXPECT_EQ(system->particleCount(), 1); // the youngest; none were added
    EXPECT_TRUE(system->IsAlive());
    test.StepFrames(1);
    EXPECT_FALSE(system->IsAlive());
}

// A frame emits what falls from its start up to, but not including, its end. The long lifetime
// keeps particles from dying, so the counts show emission alone.
TEST_F(Particles, LoopingBurstRepeatsEachCycle) {
    system->loop = true;
    system->duration = 0.25f;
    system->burstCount = 3;
    system->startLifetime = 10.0f;
    test.StepFrames(16); // cycles start at 0; the next at exactly 0.25 s falls in frame 17
    EXPECT_EQ(system->particleCount(), 3);
    test.StepFrames(1);
    EXPECT_EQ(system->particleCount(), 6);
    // The third burst comes at 0.5 s, in frame 33. With 6 particles alive, the cap lets just one
    // of its 3 through.
    system->maxParticles = 7;
    test.StepFrames(16);
    EXPECT_EQ(system->particleCount(), 7);
}

// Systems whose seed is not set share the same one, so the fixture's burst and the twin must match
// exactly, without tolerance. Three frames are well inside the shortest life of 0.2 s, so the 20
// particles are still there to index.
TEST_F(Particles, SameSeedRepeatsAndAnotherSeedDiffers) {
    auto* twin = MakeBurst(SceneObject::Create("twin"), 20);
    auto* other = MakeBurst(SceneObject::Create("other"), 20);
    other->SetRandomSeed(99);
    test.StepFrames(3);
    ASSERT_EQ(twin->particleCount(), 20);
    bool anyDifferent = false;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(system->particles()[i].position, twin->particles()[i].position);
        EXPECT_EQ(system->particles()[i].lifetime, twin->particles()[i].lifetime);
        anyDifferent |= !(system->particles()[i].position == other->particles()[i].position);
    }
    EXPECT_TRUE(anyDifferent);
}

// With direction 0 and no spread the particle flies along +x, 64 units a second for an eighth of a
// second: 8 units. In local space it then follows the emitter's jump to 108; in world space it
// stays at 8.
TEST_F(Particles, MotionFollowsSpeedGravityAndTheSimulationSpace) {
    struct Case {
        ParticleSpace space;
        float expectedWorldX; // after the emitter moved by +100 once the particle was out
    };
    const Case cases[] = {{ParticleSpace::Local, 100.0f + 8.0f}, {ParticleSpace::World, 8.0f}};
    for (const Case& c : cases) {
        SceneObject* host = SceneObject::Create("mover");
        auto* ps = MakeBurst(host, 1);
        ps->simulationSpace = c.space;
        ps->startSpeed = 64.0f;
        ps->direction = 0.0f;
        ps->spread = 0.0f;
        ps->gravity = 128.0f;
        ps->startLifetime = 1.0f;
        ps->colorOverLifetimeEnd = eng::Color::White().WithAlpha(0.0f);
        test.StepFrames(1); // emitted at the origin
        test.StepFrames(8); // an eighth of a second in flight
        // No frame runs after the move, so WorldPosition has to use the emitter's transform as it
        // is at the call.
        host->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
        ASSERT_EQ(ps->particleCount(), 1);
        const eng::Particle& particle = ps->particles()[0];
        const eng::Vector3 world = ps->WorldPosition(particle);
        EXPECT_FLOAT_EQ(world.x, c.expectedWorldX);
        EXPECT_FLOAT_EQ(particle.velocity.y, -16.0f); // gravity for an eighth of a second
        EXPECT_LT(world.y, 0.0f);
        EXPECT_FLOAT_EQ(particle.color.a, 1.0f - 0.125f); // faded by its share of life
        eng::Destroy(host);
    }
}

TEST_F(Particles, DeactivatingClearsAndReactivatingPlaysOnAwake) {
    // 60 frames are about 0.94 s, past the longest life of 0.6 s, so the burst has ended by itself
    // before the object is switched.
    test.StepFrames(60);
    ASSERT_FALSE(system->IsAlive());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(system->IsAlive());
    test.StepFrames(1);
    EXPECT_EQ(system->particleCount(), 20);
    // Clearing happens at once, with no frame in between, although the particles have most of
    // their life left.
    object->SetActive(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

} // namespace
