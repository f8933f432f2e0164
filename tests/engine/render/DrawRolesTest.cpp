#include "OffscreenFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace rendertest {
namespace {

// A game's own kinds of the drawn types: the renderer knows them by what they derive from.
class Badge : public eng::Image {};
class Fader : public eng::CanvasGroup {};

class DrawRolesTest : public OffscreenFixture {};

TEST_F(DrawRolesTest, DerivedImagesAndGroupsDrawAsTheirBases) {
    eng::SceneObject* object = eng::SceneObject::Create("Badge", canvas);
    object->transform()->SetRect({100.0f, 100.0f});
    object->AddComponent<Badge>()->SetColor(kRed.ToColor());
    canvas->gameObject()->AddComponent<Fader>()->alpha = 0.5f;
    const eng::Color32 drawn = AtDesign(Shot(), {0.0f, 0.0f});
    EXPECT_NEAR(drawn.r, 128, 2) << "red at half alpha over black";
    EXPECT_EQ(drawn.g, 0);
}

} // namespace
} // namespace rendertest
