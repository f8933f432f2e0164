/*
 * Checks that a skin's tap sounds are loaded on demand: the first audioClip() call reads the files
 * and skips missing ones, and a later call gives the same clips. The test sets which files exist
 * before that call and adds one afterwards.
 */
#include "ui/ButtonSkinInfo.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestEngine.h"
#include "ui/art/ButtonSkinCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The test engine's package holds two of skin 2's five tap sounds, copied from the built package.
TEST(ButtonSkinTapSounds, AreReadOnTheFirstAskOnlyAndKept) {
    eng::testing::TestEngine test;
    const std::filesystem::path package = eng::Platform::packagePath();
    const ButtonSkinInfo skin{*art::ButtonSkinCatalog::Find(2)};
    std::filesystem::create_directories(package / "Sounds");
    // Only taps 1 and 3 of five are present, so the list closes up (clips[0] is tap 1, clips[1] is
    // tap 3) and 5 - 2 = 3 errors are logged.
    for (int k : {1, 3}) {
        const std::string sound = skin.skinArt.tapSounds[static_cast<std::size_t>(k)];
        std::filesystem::copy_file(std::filesystem::path(GLINTRA_PACKAGE_DIR) / sound, package / sound);
    }
    EXPECT_FALSE(skin.IsAudioClipLoaded()) << "making a skin reads nothing";

    eng::LogCapture log;
    const std::vector<eng::AudioClipPtr>& clips = skin.audioClip();
    EXPECT_TRUE(skin.IsAudioClipLoaded());
    ASSERT_EQ(clips.size(), 2u) << "the sounds that are there, in order";
    EXPECT_EQ(clips[0]->name(), "skin2_tap1");
    EXPECT_EQ(clips[1]->name(), "skin2_tap3");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3) << "each missing sound is logged";

    // A second read would now find three clips and log two more errors.
    std::filesystem::copy_file(std::filesystem::path(GLINTRA_PACKAGE_DIR) / skin.skinArt.tapSounds[0],
                               package / skin.skinArt.tapSounds[0]);
    EXPECT_EQ(skin.audioClip().size(), 2u) << "read once, not again on each tap";
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
}

} // namespace
