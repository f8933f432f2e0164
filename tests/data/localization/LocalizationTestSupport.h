#pragma once

#include "data/FontManager.h"
#include "data/LocalizationManager.h"
#include "data/TableManager.h"
#include "data/tables/TableTestSupport.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "frame/Utility.h"

#include <gtest/gtest.h>

#include <memory>

namespace localization_test {

/// An engine with a preference store, the bound fonts and the language chosen; tables load on demand.
class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = std::make_unique<eng::PreferenceStore>(test.TempDir());
        Choose(eng::SystemLanguage::English);
        FontManager::Instance()->arrFont = FontManager::LoadBoundFonts();
        FontManager::Instance()->Initialize();
    }
    void TearDown() override {
        LocalizationManager::Instance()->Reset();
        Utility::SetGroupSeparator(",");
        TableManager::SetTextSource({});
    }

    /// Makes a language current as the language popup does: language, then fonts.
    static void Switch(eng::SystemLanguage language) {
        LocalizationManager::Instance()->SetCurrentLanuage(language);
        FontManager::Instance()->Initialize();
    }
    /// A first start with this device language.
    void Choose(eng::SystemLanguage language) {
        prefs->DeleteKey(LocalizationManager::LOCAL_LANG);
        LocalizationManager::Instance()->Reset();
        LocalizationManager::Instance()->Initialize(prefs.get(), language);
    }
    static FontManager& fonts() { return *FontManager::Instance(); }

    eng::testing::TestEngine test;
    std::unique_ptr<eng::PreferenceStore> prefs;
};

} // namespace localization_test
