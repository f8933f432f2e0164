/*
 * Checks transform arithmetic, sibling order, hit tests and layers on a parent and child pair that
 * the fixture creates anew for each test. Most tests set local values on one or both and compare
 * the world values derived from them. No frame is stepped, so changes are expected to show at
 * once.
 */
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using eng::SceneObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

// The tolerance absorbs float rounding, for instance from the sine and cosine of a quarter turn.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class Transforms : public ::testing::Test {
protected:
    eng::testing::TestEngine test;
    // Member order matters: the engine must exist before objects are created, and parent before
    // child.
    Transform* parent = SceneObject::Create("parent")->transform();
    Transform* child = SceneObject::Create("child", parent)->transform();
};

TEST_F(Transforms, WorldValuesComeThroughTheParents) {
    parent->SetLocalPosition({100, 50, 1});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation(90);
    child->SetLocalPosition({10, 0, 2});
    child->SetLocalScale({0.5f, 3, 1});
    // (10, 0) scaled by 2 is (20, 0), turned by 90 degrees (0, 20), plus (100, 50) gives (100,
    // 70). The depths add up: 1 + 2 = 3.
    ExpectNear(child->position(), {100, 70, 3}); // (10,0) scaled by 2 and turned a quarter
    ExpectNear(child->lossyScale(), {1, 6, 1});
    EXPECT_FLOAT_EQ(child->rotation(), 90);
    const Vector2 back = child->InverseTransformPoint(child->TransformPoint({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4f);
    EXPECT_NEAR(back.y, 4, 1e-4f);
}

TEST_F(Transforms, SetParentKeepsWorldPositionOrLocalValues) {
    Transform* other = SceneObject::Create("other")->transform();
    other->SetLocalPosition({-20, 30, 0});
    other->SetLocalScale({2, 2, 1});
    child->SetLocalPosition({5, 5, 0});
    const Vector3 world = child->position();

    child->SetParent(other, true);
    ExpectNear(child->position(), world);
    // The world scale was 1 and the new parent's is 2, so the local scale becomes 0.5 to keep the
    // size.
    ExpectNear(child->localScale(), {0.5f, 0.5f, 1});

    child->SetParent(parent, false);
    ExpectNear(child->localScale(), {0.5f, 0.5f, 1}); // local values kept
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(Transforms, SiblingOrderMovesAndCyclesAreRefused) {
    Transform* b = SceneObject::Create("b", parent)->transform();
    Transform* c = SceneObject::Create("c", parent)->transform();
    EXPECT_EQ(child->GetSiblingIndex(), 0);
    // The children start as child, b, c. This gives c, child, b; moving child last gives c, b,
    // child; index 99 then moves b to the end, c, child, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), c);
    child->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(2), child);
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 2) << "clamped";
    EXPECT_EQ(parent->GetChild(5), nullptr);

    eng::LogCapture log;
    parent->SetParent(child);
    // Parenting an object to its own descendant would close a loop, so the call is refused and
    // parent stays a root.
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(Transforms, ReparentingUnderInactiveParentDeactivates) {
    SceneObject* off = SceneObject::Create("off");
    off->SetActive(false);
    child->SetParent(off->transform());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // The object's own flag is untouched by the inactive parent, which is why detaching it makes
    // it active again.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    child->SetParent(nullptr);
    EXPECT_TRUE(child->gameObject()->activeInHierarchy());
}

TEST_F(Transforms, InterfaceRectangleHitTestFollowsPivotScaleAndRotation) {
    EXPECT_FALSE(child->HasRect());
    // Without a rectangle, no point counts as inside, not even the object's own position.
    EXPECT_FALSE(child->ContainsWorldPoint({0, 0}));
    // With this pivot the rectangle spans 0 to 100 in x and 0 to 40 in y. The corner (100, 40)
    // counts as inside; (50, 41) is just past the edge.
    child->SetRect({100, 40}, {0, 0}); // lower-left pivot
    struct Case {
        Vector2 point;
        bool inside;
    };
    for (const Case c : {Case{{50, 20}, true}, Case{{-1, 20}, false}, Case{{100, 40}, true}, Case{{50, 41}, false}}) {
        EXPECT_EQ(child->ContainsWorldPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    parent->SetLocalRotation(90); // the rectangle now stands up along +y, left of the origin
    // The quarter turn takes a local (x, y) to (-y, x), so this point is the local (50, 20),
    // inside. The world point (50, 20) is the local (20, -50), below the rectangle.
    EXPECT_TRUE(child->ContainsWorldPoint({-20, 50}));
    EXPECT_FALSE(child->ContainsWorldPoint({50, 20}));
    // A zero scale in x cannot be undone to get back to local coordinates, so the test has to
    // answer false instead of dividing by zero.
    parent->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(child->ContainsWorldPoint({0, 0})) << "a collapsed rectangle catches nothing";
}

TEST_F(Transforms, LayersByNumberAndName) {
    EXPECT_EQ(eng::Layers::NameToLayer("UI"), 5);
    eng::Layers::SetName(8, "Pixel");
    EXPECT_EQ(eng::Layers::LayerToName(8), "Pixel");
    // A mask has one bit per layer number: 32 for layer 5 plus 256 for layer 8 gives 288. The
    // unknown name adds no bit.
    EXPECT_EQ(eng::Layers::GetMask({"UI", "Pixel", "missing"}), (1u << 5) | (1u << 8));
    parent->gameObject()->SetLayerRecursively(8);
    EXPECT_EQ(child->gameObject()->layer(), 8);
    SceneObject* late = SceneObject::Create("late", parent);
    EXPECT_EQ(late->layer(), 8) << "a new child takes its parent's layer";
}

} // namespace
