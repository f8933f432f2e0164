/*
 * Checks that lifting an object out of its tree and putting it back restores its parent, sibling
 * index, local position, scale and layers. Regist moves the object under one of two holders and
 * remembers its old place; Unregist, UnregistAll or a reset through the registry brings it back.
 * SetUp builds the tree, and ExpectHome compares the target and its grandchild with the values
 * given there.
 */
#include "game/HighlightManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "frame/ResetRegistry.h"
#include "ui/UiFactory.h"

#include <gtest/gtest.h>

namespace game_test {
namespace {

/// A lifting manager with its two holders, and a small interface tree to lift from: a scaled, rotated
/// parent with three children, the middle one holding a grandchild on a layer of its own.
class HighlightManagerTest : public ::testing::Test {
protected:
    // The two layers differ, so restoring the target's layer over its whole subtree would be
    // noticed on the grandchild.
    static constexpr int OWN_LAYER = 3;
    static constexpr int CHILD_LAYER = 4;

    void SetUp() override {
        eng::SceneObject* holder = UiFactory::Node("Highlight", nullptr, {0, 0}, {0, 0});
        highlight = holder->AddComponent<HighlightManager>();
        highlight->transCanvas = holder->transform();
        highlight->transWorld = eng::SceneObject::Create("HighlightWorld")->transform();
        parent = UiFactory::Node("Parent", nullptr, {100, 200}, {400, 400})->transform();
        // Half scale makes local and world values differ, so a lift that mixed them up would show
        // in the position or the scale.
        parent->SetLocalScale({0.5f, 0.5f, 1.0f});
        // The order of creation sets the sibling indices: First is 0, Target 1 and Last 2.
        for (const char* name : {"First", "Target", "Last"}) {
            UiFactory::Node(name, parent, {0, 0}, {50, 50});
        }
        target = parent->Find("Target")->gameObject();
        target->transform()->SetLocalPosition({30, -40, 0});
        target->SetLayer(OWN_LAYER);
        grandchild = UiFactory::Node("Grandchild", target->transform(), {5, 5}, {10, 10});
        grandchild->SetLayer(CHILD_LAYER);
    }

    void ExpectHome() const {
        EXPECT_EQ(target->transform()->parent(), parent);
        EXPECT_EQ(target->transform()->GetSiblingIndex(), 1);
        EXPECT_EQ(target->transform()->localPosition(), eng::Vector3(30, -40, 0));
        EXPECT_EQ(target->transform()->localScale(), eng::Vector3(1, 1, 1));
        EXPECT_EQ(target->layer(), OWN_LAYER);
        EXPECT_EQ(grandchild->layer(), CHILD_LAYER) << "a descendant gets its own layer back";
    }

    eng::testing::TestEngine test;
    HighlightManager* highlight = nullptr;
    eng::Transform* parent = nullptr;
    eng::SceneObject* target = nullptr;
    eng::SceneObject* grandchild = nullptr;
};

TEST_F(HighlightManagerTest, LiftingTwiceKeepsOneRecordAndPuttingBackRestoresOnce) {
    const eng::Vector3 world = target->transform()->position();
    highlight->Regist(target);
    // If the second call recorded the object again, its remembered home would be the holder, and
    // putting it back would leave it there.
    highlight->Regist(target);
    EXPECT_EQ(highlight->count(), 1);
    EXPECT_EQ(target->transform()->parent(), highlight->transCanvas.Get());
    const eng::Vector3 lifted = target->transform()->position();
    EXPECT_NEAR(lifted.x, world.x, 1e-3f) << "an interface object keeps its place on screen";
    EXPECT_NEAR(lifted.y, world.y, 1e-3f);
    // The parent's half scale has to be carried over, or the object would double in size on screen
    // when lifted.
    EXPECT_EQ(target->transform()->lossyScale(), eng::Vector3(0.5f, 0.5f, 1.0f));
    EXPECT_EQ(target->layer(), highlight->layerIndex());
    EXPECT_EQ(grandchild->layer(), highlight->layerIndex());

    // Moved about while lifted (the parent's order too): putting back still finds its old place.
    target->transform()->SetLocalPosition({1, 2, 0});
    // The parent now holds Last and First. The target goes back to the remembered index 1, between
    // them, and not next to the neighbour it had before.
    parent->Find("Last")->SetAsFirstSibling();
    highlight->Unregist(target);
    ExpectHome();
    EXPECT_EQ(highlight->count(), 0);

    // Moved away from home on purpose: a leftover record would pull it back to (30, -40, 0) and
    // give itself away.
    target->transform()->SetLocalPosition({7, 7, 0});
    highlight->Unregist(target);
    highlight->UnregistAll();
    EXPECT_EQ(target->transform()->localPosition(), eng::Vector3(7, 7, 0))
        << "a second put-back does nothing";
}

TEST_F(HighlightManagerTest, AWorldObjectGoesUnderTheWorldHolderAtItsOldXAndY) {
    eng::SceneObject* sprite = eng::SceneObject::Create("Sprite", parent);
    sprite->transform()->SetLocalPosition({12, 34, 56});
    // The sprite's parent is an interface node, yet it goes to the world holder, so the object
    // itself decides and not the tree it came from.
    highlight->Regist(sprite);
    EXPECT_EQ(sprite->transform()->parent(), highlight->transWorld.Get());
    // The local x and y keep their numbers while z becomes 0; the old depth of 56 returns when it
    // is put back.
    EXPECT_EQ(sprite->transform()->localPosition(), eng::Vector3(12, 34, 0));
    highlight->Unregist(sprite);
    EXPECT_EQ(sprite->transform()->parent(), parent);
    EXPECT_EQ(sprite->transform()->localPosition(), eng::Vector3(12, 34, 56));
    EXPECT_EQ(sprite->transform()->GetSiblingIndex(), 3);
}

TEST_F(HighlightManagerTest, AReconnectPutsEveryLiftedObjectBackAndSkipsOneThatIsGone) {
    eng::SceneObject* other = parent->Find("First")->gameObject();
    eng::SceneObject* doomed = parent->Find("Last")->gameObject();
    highlight->Regist(other);
    highlight->Regist(target);
    highlight->Regist(doomed);
    // A null object is ignored and adds no record, so the count stays at three.
    highlight->Regist(nullptr);
    EXPECT_EQ(highlight->count(), 3);
    eng::Destroy(doomed);
    test.StepFrames(1);

    // The manager is not called directly here; the reset has to reach it through the registry.
    ResetRegistry::Instance()->ResetAll();
    EXPECT_EQ(highlight->count(), 0);
    ExpectHome();
    EXPECT_EQ(other->transform()->parent(), parent);
    // All three children had been lifted, so the parent was empty when the reset began, and both
    // survivors must still end at their old indices.
    EXPECT_EQ(other->transform()->GetSiblingIndex(), 0);
}

} // namespace
} // namespace game_test
