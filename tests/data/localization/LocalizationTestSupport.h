#pragma once

#include "data/FontManager.h"
#include "data/LocalizationManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/tables/TableTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestEngine.h"
#include "frame/Utility.h"

#include <gtest/gtest.h>

namespace localization_test {

/// An engine whose device speaks a locale, with the bound fonts and the language settled at a first start.
class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FirstStart("en_US.UTF-8");
        FontManager::Instance()->arrFont = FontManager::LoadBoundFonts();
        FontManager::Instance()->Initialize();
    }
    void TearDown() override {
        LocalizationManager::Instance()->Reset();
        Utility::SetGroupSeparator(",");
        table_test::StopServingTexts();
    }

    /// A start of the game on a device set to this locale ("de_DE.UTF-8"); the stored choice stays.
    void Start(const char* locale) {
        const eng::Environment environment = eng::Environment::FromVariables({{"LANG", locale}});
        eng::PlatformPaths paths =
            eng::PlatformPaths::Resolve(environment, test.TempDir() / "bin" / "glintra");
        paths.SetPersistentDataPath(test.TempDir() / "data");
        paths.SetPackagePath(test.TempDir() / "package");
        eng::DeviceInfo device = eng::DeviceInfo::Detect(environment, paths.PersistentDataPath());
        eng::Platform::Install(std::move(paths), std::move(device));
        LocalizationManager::Instance()->Reset();
        LocalizationManager::Instance()->Initialize();
    }
    /// The first start on such a device: no language chosen yet.
    void FirstStart(const char* locale) {
        PlayerPrefsManager::Store().DeleteKey(PlayerPrefsManager::LOCAL_LANG);
        Start(locale);
    }
    /// Makes a language current as the language popup does: language, then fonts.
    static void Switch(eng::SystemLanguage language) {
        LocalizationManager::Instance()->SetCurrentLanguage(language);
        FontManager::Instance()->Initialize();
    }
    [[nodiscard]] static int StoredLanguage() {
        return PlayerPrefsManager::Store().GetInt(PlayerPrefsManager::LOCAL_LANG,
                                                  LocalizationManager::NOT_CHOSEN);
    }
    static FontManager& fonts() { return *FontManager::Instance(); }

    eng::testing::TestEngine test;
};

} // namespace localization_test
