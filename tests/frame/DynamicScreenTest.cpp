#include "frame/DynamicScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(DynamicScreenSize, KeepsTheDesignAreaVisible) {
    struct Case {
        int width;
        int height;
        float size;
    };
    for (const Case c :
         {Case{1080, 1920, 640}, Case{1080, 2340, 780}, Case{1536, 2048, 640}, Case{450, 800, 640}}) {
        EXPECT_FLOAT_EQ(DynamicScreen::OrthographicSizeFor(c.width, c.height), c.size)
            << c.width << "x" << c.height;
    }
}

TEST(DynamicScreenSize, HidesTheCameraForTheFirstFrame) {
    eng::testing::TestEngine test;
    eng::Screen::SetSize(1080, 2340);
    eng::SceneObject* object = eng::SceneObject::Create("UI");
    auto* camera = object->AddComponent<eng::Camera>();
    object->AddComponent<DynamicScreen>();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 780);
    EXPECT_FALSE(camera->enabled());
    test.StepFrames(1);
    EXPECT_TRUE(camera->enabled());
    eng::Screen::SetSize(720, 1280);
}

} // namespace
