/*
 * Draws particles and trails offscreen and compares single pixels with the expected colours. Each
 * test sets up its objects, steps frames so that they emit or leave points, then takes a shot and
 * reads it with AtDesign. Points are chosen on both sides of an edge, so size and order are tested
 * along with colour.
 */
#include "OffscreenFixture.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"

namespace rendertest {
namespace {

using eng::SceneObject;
using eng::Vector2;

class EffectsDraw : public OffscreenFixture {
protected:
    void AddCamera() {
        SceneObject* object = SceneObject::Create("Camera");
        object->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
        object->AddComponent<eng::Camera>()->backgroundColor = eng::Color::Black();
    }
    // One still particle of the given size and colour that lives long, at the position.
    eng::ParticleSystem* AddStillParticle(Vector2 position, float size, eng::Color32 color,
                                          eng::Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create("Particles", parent);
        object->transform()->SetLocalPosition(position);
        auto* particles = object->AddComponent<eng::ParticleSystem>();
        // A burst of one and a rate of zero give a single particle; zero speed keeps it in place,
        // and a lifetime of 100 outlasts the few frames stepped.
        particles->burstCount = 1;
        particles->rateOverTime = 0.0f;
        particles->startSpeed = 0.0f;
        particles->startSize = size;
        particles->startLifetime = 100.0f;
        particles->duration = 100.0f;
        particles->SetStartColor(color.ToColor());
        return particles;
    }
};

TEST_F(EffectsDraw, ParticlesAreSquaresOfTheirSizeAndColour) {
    AddCamera();
    eng::ParticleSystem* particles = AddStillParticle({100.0f, 0.0f}, 80.0f, kRed);
    test.StepFrames(1);
    ASSERT_EQ(particles->particles().size(), 1u);
    auto shot = Shot();
    // Size 80 around x = 100 covers 60 to 140. The point (135, 35) lies near a corner, about 49
    // from the centre, which a disc of radius 40 would miss; 145 is just outside.
    EXPECT_EQ(AtDesign(shot, {100.0f, 0.0f}), kRed);
    EXPECT_EQ(AtDesign(shot, {135.0f, 35.0f}), kRed);
    EXPECT_EQ(AtDesign(shot, {145.0f, 0.0f}), kBlack);

    // With a sprite, the particle shows its texture tinted by the particle colour.
    particles->SetStartColor(eng::Color::White());
    // The start colour is for new particles, so the red one is cleared and the system restarted to
    // burst again; a white tint leaves the blue texture unchanged.
    particles->Clear();
    particles->sprite = eng::Sprite::Create(std::make_shared<eng::Texture2D>(1, 1, kBlue));
    particles->Stop();
    particles->Play();
    test.StepFrames(1);
    EXPECT_EQ(AtDesign(Shot(), {100.0f, 0.0f}), kBlue);
}

TEST_F(EffectsDraw, ParticlesInACanvasDrawInSiblingOrder) {
    AddImage({0.0f, 0.0f}, {200.0f, 200.0f}, kRed);
    AddStillParticle({0.0f, 0.0f}, 120.0f, kGreen, canvas);
    AddImage({0.0f, 0.0f}, {60.0f, 60.0f}, kBlue);
    test.StepFrames(1);
    const auto shot = Shot();
    // The half sizes are 100, 60 and 30: x = 80 meets only the first image, 50 also the particle,
    // and 0 all three.
    EXPECT_EQ(AtDesign(shot, {80.0f, 0.0f}), kRed);
    EXPECT_EQ(AtDesign(shot, {50.0f, 0.0f}), kGreen); // over the earlier image
    EXPECT_EQ(AtDesign(shot, {0.0f, 0.0f}), kBlue);   // under the later one
}

TEST_F(EffectsDraw, TrailIsAStripAlongThePathAsWideAsItsWidth) {
    AddCamera();
    SceneObject* object = SceneObject::Create("Mover");
    object->transform()->SetLocalPosition({-200.0f, 0.0f});
    auto* trail = object->AddComponent<eng::TrailRenderer>();
    trail->startColor = trail->endColor = eng::Color(0.0f, 1.0f, 0.0f);
    trail->startWidth = trail->endWidth = 40.0f;
    trail->time = 100.0f;
    trail->minVertexDistance = 10.0f;
    for (int step = 0; step <= 20; ++step) {
        // The path runs from -200 to 200 in steps of 20, more than the minVertexDistance of 10, so
        // each move is long enough to add a point.
        object->transform()->SetLocalPosition({-200.0f + 20.0f * step, 0.0f});
        test.StepFrames(1);
    }
    const auto shot = Shot();
    EXPECT_EQ(AtDesign(shot, {-150.0f, 0.0f}), kGreen);
    // Half the width is 20, so 15 is inside the strip and 30 outside; x = 240 is 40 past the last
    // position.
    EXPECT_EQ(AtDesign(shot, {90.0f, 15.0f}), kGreen);
    EXPECT_EQ(AtDesign(shot, {0.0f, 30.0f}), kBlack);  // beyond half the width
    EXPECT_EQ(AtDesign(shot, {240.0f, 0.0f}), kBlack); // ahead of the object

    trail->Clear();
    trail->emitting = false;
    EXPECT_EQ(AtDesign(Shot(), {-150.0f, 0.0f}), kBlack);
}

} // namespace
} // namespace rendertest
