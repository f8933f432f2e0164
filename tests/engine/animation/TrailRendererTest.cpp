/*
 * Moves an object under an offset parent and checks the points its trail renderer lays behind it.
 * A frame ages the existing points, drops those that reach the trail's time and adds one when the
 * object is far enough from the last. Colour and width are computed from an age and the settings
 * alone, so they need no frames.
 */
#include "engine/animation/TrailRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using eng::SceneObject;

class Trail : public ::testing::Test {
protected:
    eng::testing::TestEngine test{1.0 / 64.0};
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* object = SceneObject::Create("streak", parent->transform());
    eng::TrailRenderer* trail = object->AddComponent<eng::TrailRenderer>();

    // The offset parent makes world and local positions differ, so a trail that stored local
    // points would fail.
    void SetUp() override {
        parent->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
        trail->time = 0.125f; // eight frames
        trail->minVertexDistance = 5.0f;
    }
    // Moves in local space; the parent only shifts, so the world distance is the same.
    void MoveBy(float dx) {
        const eng::Vector3 at = object->transform()->localPosition();
        object->transform()->SetLocalPosition({at.x + dx, at.y, at.z});
    }
};

TEST_F(Trail, LaysWorldPointsPastTheMinimumDistanceAndAgesThemOut) {
    test.StepFrames(1);
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points()[0].position, eng::Vector3(100.0f, 0.0f, 0.0f));
    MoveBy(3.0f);
    test.StepFrames(1);
    EXPECT_EQ(trail->points().size(), 1u); // not far enough yet
    // Distance is measured from the last point laid, not from the last frame: 3 + 3 = 6 passes the
    // minimum of 5.
    MoveBy(3.0f);
    test.StepFrames(1);
    ASSERT_EQ(trail->points().size(), 2u);
    EXPECT_EQ(trail->points()[1].position, eng::Vector3(106.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(trail->points()[0].age, 2.0f / 64.0f);
    EXPECT_FLOAT_EQ(trail->points()[1].age, 0.0f);

    trail->emitting = false;
    MoveBy(50.0f);
    // Points keep ageing while not emitting. These frames bring the two to ages of 7 and 5 frames.
    test.StepFrames(5);
    ASSERT_EQ(trail->points().size(), 2u); // no new point while not emitting
    test.StepFrames(1);                    // the first point reaches eight frames of age
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points()[0].position.x, 106.0f);
    test.StepFrames(2);
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(Trail, ColourAndWidthRunFromStartToEndByAge) {
    trail->startColor = eng::Color(1.0f, 0.0f, 0.0f, 1.0f);
    trail->endColor = eng::Color(1.0f, 0.0f, 0.0f, 0.2f);
    trail->startWidth = 10.0f;
    trail->endWidth = 2.0f;
    EXPECT_FLOAT_EQ(trail->ColorAt(0.0f).a, 1.0f);
    // Half of the 0.125 s trail time, so halfway between 1 and 0.2. Ages beyond the trail time
    // stay at the end value.
    EXPECT_FLOAT_EQ(trail->ColorAt(0.0625f).a, 0.6f);
    EXPECT_FLOAT_EQ(trail->ColorAt(1.0f).a, 0.2f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.0625f), 6.0f);
    EXPECT_FLOAT_EQ(trail->WidthAt(5.0f), 2.0f);
}

TEST_F(Trail, ClearAndDeactivationDropEveryPoint) {
    for (int i = 0; i < 4; ++i) {
        MoveBy(10.0f);
        test.StepFrames(1);
    }
    ASSERT_EQ(trail->points().size(), 4u);
    trail->Clear();
    EXPECT_TRUE(trail->points().empty());
    // The object has not moved since Clear, but an empty trail lays its first point without asking
    // for a distance.
    test.StepFrames(1);
    EXPECT_EQ(trail->points().size(), 1u); // restarts where the object is
    object->SetActive(false);
    EXPECT_TRUE(trail->points().empty());
    test.StepFrames(2);
    EXPECT_TRUE(trail->points().empty());
}

} // namespace
