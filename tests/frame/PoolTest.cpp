/*
 * Exercises object reuse: a pool of plain objects, a pool of scene objects copied from a template,
 * and the table of templates that the game looks up by number. Objects move between a list in use
 * and a list of available ones, and Get builds a new object only if none can be reused. The pools
 * are static, one for each element type, so the tests clear them before and after use.
 */
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "frame/ObjectPool.h"
#include "frame/ObjectPoolSceneObject.h"
#include "frame/ResourceManager.h"
#include "frame/Utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tile : eng::Behaviour {
    int label = 0;
};

// Has no content of its own; its type is what the typed lookup below is checked against.
struct Shop : eng::Behaviour {};

TEST(PlainPool, GetReleaseGetReusesAndDoubleReleaseIsOnce) {
    using Pool = ObjectPool<std::vector<std::string>>;
    Pool::Clear();
    auto first = Pool::Get();
    Pool::Release(first);
    Pool::Release(first);
    EXPECT_EQ(Pool::available().size(), 1u);
    auto second = Pool::Get();
    EXPECT_EQ(second, first);
    auto third = Pool::Get();
    EXPECT_NE(third, first);
    Pool::ReleaseAll();
    // The second and third objects were both in use, so both are now available.
    EXPECT_EQ(Pool::available().size(), 2u);
    EXPECT_TRUE(Pool::use().empty());
    Pool::Remove(first);
    EXPECT_EQ(Pool::available().size(), 1u);
    Pool::Clear();
}

TEST(SceneObjectPool, CopiesTemplatesAndSkipsDestroyedEntries) {
    eng::testing::TestEngine test;
    using Pool = ObjectPoolSceneObject<Tile>;
    Pool::Clear();
    int built = 0;
    // The builder counts its runs, which tells a reused tile from a newly built one. It sets the
    // label to 9, where a bare Tile has 0.
    const ObjectTemplate tileTemplate = ObjectTemplate::Of<Tile>("Tile", [&built](eng::Transform* parent) {
        ++built;
        auto* tile = eng::SceneObject::Create("Tile", parent)->AddComponent<Tile>();
        tile->label = 9;
        return tile;
    });
    Tile* a = Pool::Get(&tileTemplate);
    EXPECT_EQ(a->label, 9);
    Pool::Release(a);
    EXPECT_EQ(Pool::Get(&tileTemplate), a);
    // The second Get returned the released tile, so the builder did not run again.
    EXPECT_EQ(built, 1);

    Pool::Release(a);
    // The tile was released just before, so the pool held it as available when it was destroyed.
    // The next Get has to pass over it and build another.
    Pool::DestroyAll();
    test.StepFrames(1);
    Tile* fresh = Pool::Get(&tileTemplate);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(eng::Ref<Tile>(fresh), eng::Ref<Tile>()) << "a destroyed entry is never handed out";
    EXPECT_EQ(fresh->label, 9) << "a new copy of the template";
    EXPECT_EQ(built, 2);
    Pool::Clear();
}

TEST(Resources, TemplatesByNumberAndType) {
    eng::testing::TestEngine test;
    ResourceManager* resources = ResourceManager::Instance();
    resources->arrResource[static_cast<std::size_t>(E_Resource::PopupShop)] =
        ObjectTemplate::Of<Shop>("PopupShop", [](eng::Transform* parent) {
            return eng::SceneObject::Create("PopupShop", parent)->AddComponent<Shop>();
        });
    // The number is also the index into the resource array, so inserting a name before this one
    // would shift the slots.
    EXPECT_EQ(static_cast<int>(E_Resource::PopupShop), 11);
    EXPECT_EQ(resources->Get(E_Resource::PopupShop).name(), "PopupShop");
    EXPECT_NE(resources->Get<Shop>(E_Resource::PopupShop), nullptr);
    // The slot is filled, but with a template of another type, so the typed lookup gives null.
    EXPECT_EQ(resources->Get<Tile>(E_Resource::PopupShop), nullptr);
    EXPECT_FALSE(resources->Get(E_Resource::PopupLack).IsSet());
    // Lookup by text does not search the template names, even though one of them matches.
    EXPECT_EQ(resources->Get("PopupShop"), nullptr);
    eng::Transform* holder = eng::SceneObject::Create("holder")->transform();
    // A parent scale other than 1 shows that the copy gets a local scale of exactly 1 and is not
    // shrunk to 0.5 to make up for the parent.
    holder->SetLocalScale({2, 2, 1});
    Shop* copy = Utility::InstantiateSceneObject<Shop>(resources->Get(E_Resource::PopupShop), holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), holder);
    EXPECT_EQ(copy->transform()->localScale(), eng::Vector3::One());
    EXPECT_EQ(Utility::GetDeviceID(), "test-device");
}

} // namespace
