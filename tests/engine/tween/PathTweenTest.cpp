#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using eng::PathMode;
using eng::PathType;
using eng::SceneObject;
using eng::Vector2;
using eng::Vector3;

// Segments of very different lengths, so that an even speed differs clearly from an even curve parameter.
const std::vector<Vector3> kWaypoints = {{100, 0, 0}, {100, 300, 0}, {400, 300, 0}, {420, 280, 0}};

std::vector<Vector2> Flat(const std::vector<Vector3>& points) {
    std::vector<Vector2> flat;
    for (const Vector3& p : points) {
        flat.push_back(p.xy());
    }
    return flat;
}

class PathTween : public ::testing::Test {
protected:
    eng::testing::TestEngine test;
    double now = 0.0;

    // Steps frames until the tween clock reaches `seconds` (the last frame is shortened through the time
    // scale, which applies to the very next frame).
    void AdvanceTo(double seconds) {
        while (now < seconds - 1e-9) {
            const double step = std::min(1.0 / 60.0, seconds - now);
            eng::Time::SetTimeScale(static_cast<float>(step * 60.0));
            test.StepFrames(1);
            now += eng::Time::deltaTime();
        }
        eng::Time::SetTimeScale(1.0f);
    }
};

TEST_F(PathTween, PassesThroughEachControlPointAtItsArcLengthTimeAndEndsAtTheLast) {
    struct Case {
        PathType type;
        bool local;
    };
    for (const Case c : {Case{PathType::CatmullRom, true}, Case{PathType::CatmullRom, false},
                         Case{PathType::Linear, true}}) {
        now = 0.0;
        SceneObject* parent = SceneObject::Create("parent");
        parent->transform()->SetLocalPosition({-50, 30, 0});
        eng::Transform* mover = SceneObject::Create("mover", parent->transform())->transform();
        mover->SetLocalPosition({0, 0, 5});
        const Vector3 start = c.local ? mover->localPosition() : mover->position();
        // The waypoint list may begin at the start, as the game's lists do: that point is not doubled.
        std::vector<Vector3> waypoints = {start};
        for (const Vector3& p : kWaypoints) {
            waypoints.push_back(p);
        }
        const float duration = 2.0f;
        if (c.local) {
            eng::DOLocalPath(mover, waypoints, duration, c.type, PathMode::Sidescroller2D, 10)
                .SetEase(eng::Ease::Linear);
        } else {
            eng::DOPath(mover, waypoints, duration, c.type, PathMode::Sidescroller2D, 10)
                .SetEase(eng::Ease::Linear);
        }
        eng::TweenPath path;
        path.Build(start.xy(), Flat(waypoints), c.type, 10);
        ASSERT_EQ(path.PointCount(), 5);
        auto position = [&] { return c.local ? mover->localPosition() : mover->position(); };

        for (int i = 1; i < path.PointCount() - 1; ++i) {
            AdvanceTo(duration * path.ProgressAtPoint(i));
            const Vector3 expected = kWaypoints[static_cast<std::size_t>(i - 1)];
            EXPECT_NEAR(position().x, expected.x, 0.05f) << "point " << i << " type " << int(c.type);
            EXPECT_NEAR(position().y, expected.y, 0.05f) << "point " << i << " type " << int(c.type);
        }
        AdvanceTo(duration);
        EXPECT_EQ(position().xy(), kWaypoints.back().xy());
        EXPECT_EQ(mover->localPosition().z, 5.0f); // side-scroller 2-D: z stays
        eng::Destroy(parent);
        test.StepFrames(1);
    }
}

TEST_F(PathTween, CoversDistanceInProportionToTimeAlongSegmentsOfDifferentLengths) {
    eng::Transform* mover = SceneObject::Create("mover")->transform();
    eng::DOLocalPath(mover, kWaypoints, 1.0f).SetEase(eng::Ease::Linear);
    std::vector<float> travelled = {0.0f};
    Vector3 previous = mover->localPosition();
    for (int frame = 0; frame < 60; ++frame) {
        test.StepFrames(1);
        travelled.push_back(travelled.back() + Vector3::Distance(mover->localPosition(), previous));
        previous = mover->localPosition();
    }
    // Frame chords cut the bends a little, so allow 2 %; spacing time evenly over the curve parameter
    // instead of the length would be off by more than 10 % here.
    for (std::size_t frame = 0; frame < travelled.size(); ++frame) {
        EXPECT_NEAR(travelled[frame] / travelled.back(), static_cast<float>(frame) / 60.0f, 0.02f) << frame;
    }
}

TEST_F(PathTween, CurvedPathLeavesTheChordsButStraightOneKeepsToThem) {
    // Half way along the first leg of an L, the curve bows out of the straight line; a linear path does not.
    const std::vector<Vector2> corner = {{100, 0}, {100, 100}};
    eng::TweenPath curved;
    curved.Build({0, 0}, corner, PathType::CatmullRom, 20);
    eng::TweenPath straight;
    straight.Build({0, 0}, corner, PathType::Linear, 20);
    EXPECT_FLOAT_EQ(straight.Length(), 200.0f);
    EXPECT_FLOAT_EQ(straight.PointAt(0.25f).y, 0.0f);
    EXPECT_FLOAT_EQ(straight.PointAt(0.25f).x, 50.0f);
    EXPECT_GT(curved.Length(), 200.0f);
    EXPECT_LT(curved.PointAt(0.25f).y, -1.0f);
    EXPECT_EQ(curved.PointAt(1.0f), (Vector2{100, 100}));
    EXPECT_EQ(curved.PointAt(0.0f), (Vector2{0, 0}));
}

} // namespace
