/*
 * Turns the current language into a font and announces it to listeners. LanguageTable gives a
 * choice for the language, which is either an index into arrFont or a request for a system font,
 * looked up per language and cached. Initialize resolves that choice and SetFont stores the result
 * before running the listeners, so arrFont has to be filled before Initialize.
 */
#include "data/FontManager.h"

#include "data/LanguageTable.h"
#include "data/LocalizationManager.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "frame/Debug.h"

#include <algorithm>

namespace {

eng::SystemLanguage CurrentLanguage() {
    return LocalizationManager::Instance()->GetCurrentLanguage();
}

} // namespace

std::vector<eng::FontPtr> FontManager::LoadBoundFonts() {
    eng::FontLibrary& library = eng::FontLibrary::Instance();
    return {library.LoadFamily(ENGLISH_FAMILY), library.LoadFamily(BOUND_FAMILY)};
}

void FontManager::Initialize() {
    eng::FontPtr font = GetFont();
    // With arrFont empty or the chosen entry null, GetFont gives null and an uncached system
    // look-up stands in.
    if (!font) {
        font = GetSystemFont();
    }
    SetFont(std::move(font));
}

eng::FontPtr FontManager::GetFont() {
    return GetFontForLanguage(CurrentLanguage());
}

eng::FontPtr FontManager::GetFontForLanguage(eng::SystemLanguage language_) {
    const LanguageTable::E_Font choice = LanguageTable::Of(language_).font;
    // An empty arrFont fails even for SYSTEM: the choice then serves as index 2, which is out of
    // range, so the missing binding is logged.
    if (!arrFont.empty() && choice == LanguageTable::E_Font::SYSTEM) {
        return SystemFontFor(language_);
    }
    const auto index = static_cast<std::size_t>(choice);
    if (index >= arrFont.size() || !arrFont[index]) {
        Debug::LogError("bind the fonts in arrFont");
        return nullptr;
    }
    return arrFont[index];
}

void FontManager::SetFont(eng::FontPtr font_) {
    currentFont = std::move(font_);
    // A listener may remove itself or others while it runs.
    std::vector<int> keys;
    // Only keys present now are visited, so a listener added during the round waits for the next
    // SetFont.
    for (const auto& [key, listener] : _dicFontListener) {
        keys.push_back(key);
    }
    for (int key : keys) {
        if (auto found = _dicFontListener.find(key); found != _dicFontListener.end() && found->second) {
            // The copy keeps the function alive if the listener erases its own entry during the
            // call.
            auto listener = found->second;
            listener();
        }
    }
}

int FontManager::AddFontListener(std::function<void()> onChanged_) {
    const int key = _nNextListenerKey++;
    _dicFontListener.emplace(key, std::move(onChanged_));
    return key;
}

void FontManager::RemoveFontListener(int nKey_) {
    _dicFontListener.erase(nKey_);
}

eng::FontPtr FontManager::systemFont() {
    return SystemFontFor(CurrentLanguage());
}

eng::FontPtr FontManager::GetSystemFont() const {
    return LookUpSystemFont(CurrentLanguage());
}

eng::FontPtr FontManager::SystemFontFor(eng::SystemLanguage language_) {
    eng::FontPtr& font = _dicSystemFont[language_];
    // A failed look-up leaves a null entry, so the next call searches again.
    if (!font) {
        font = LookUpSystemFont(language_);
    }
    return font;
}

eng::FontPtr FontManager::LookUpSystemFont(eng::SystemLanguage language_) {
    const LanguageTable::Language& language = LanguageTable::Of(language_);
    eng::FontLibrary& library = eng::FontLibrary::Instance();
    const std::vector<std::string> installed = library.InstalledFamilies();
    if (std::find(installed.begin(), installed.end(), PREFERRED_SYSTEM_FAMILY) != installed.end()) {
        eng::FontPtr preferred = library.LoadFamily(PREFERRED_SYSTEM_FAMILY);
        if (preferred && preferred->Covers(language.coverageSample)) {
            return preferred;
        }
    }
    return library.FindForLanguage(language.tag);
}

eng::FontPtr FontManager::GetBoldFont(const eng::FontPtr& font_) {
    if (!font_) {
        return nullptr;
    }
    // Unlike a system font, a missing bold face is remembered as null and not searched for again.
    auto [entry, bMade] = _dicBoldFont.try_emplace(font_.get());
    if (bMade) {
        entry->second = eng::FontLibrary::Instance().BoldFaceOf(*font_);
    }
    return entry->second ? entry->second : font_;
}
