#pragma once

#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "frame/SingletonForSceneObject.h"

#include <functional>
#include <map>
#include <vector>

/// Picks the font that shows the current language: one of the two fonts bound in the scene, or an
/// operating-system font for the scripts they lack (Japanese, Chinese, Thai). Main thread only.
class FontManager : public SingletonForSceneObject<FontManager> {
public:
    /// Family of the bound font for English text (entry 0).
    static constexpr const char* ENGLISH_FAMILY = "DejaVu Sans";
    /// Family of the bound font for every other language it covers, Latin and Hangul (entry 1).
    static constexpr const char* BOUND_FAMILY = "Noto Sans CJK KR";
    /// Preferred system font, used when it is installed and covers the language.
    static constexpr const char* PREFERRED_SYSTEM_FAMILY = "Arial";

    /// The two fonts the scene binds, found among the installed fonts (an entry is null when missing).
    [[nodiscard]] static std::vector<eng::FontPtr> LoadBoundFonts();

    /// Chooses the current language's font and refreshes the localized labels.
    void Initialize();
    /// The current language's font; null (logged) when the bound fonts are missing.
    [[nodiscard]] eng::FontPtr GetFont();
    /// The font that shows a language; null (logged) when the bound fonts are missing.
    [[nodiscard]] eng::FontPtr GetFontForLanguage(eng::SystemLanguage language_);
    /// Makes a font current and tells every listener (the labels that follow the language).
    void SetFont(eng::FontPtr font_);
    /// Calls `onChanged_` after each `SetFont` until removed; returns the key to remove it with.
    [[nodiscard]] int AddFontListener(std::function<void()> onChanged_);
    void RemoveFontListener(int nKey_);
    /// The operating-system font for the current language, made on first use and kept.
    [[nodiscard]] eng::FontPtr systemFont();
    /// A new look-up of the operating-system font that covers the current language's script: "Arial"
    /// when installed and covering it, else fontconfig's choice; null (logged) when none covers it.
    [[nodiscard]] eng::FontPtr GetSystemFont() const;
    /// The bold face of a font's family, found once and kept; the font itself when there is none.
    [[nodiscard]] eng::FontPtr GetBoldFont(const eng::FontPtr& font_);

    /// Index 0: the English font; index 1: the font of every other language without a system font.
    std::vector<eng::FontPtr> arrFont;
    /// The font of the current language.
    eng::FontPtr currentFont;

private:
    [[nodiscard]] eng::FontPtr SystemFontFor(eng::SystemLanguage language_);
    [[nodiscard]] static eng::FontPtr LookUpSystemFont(eng::SystemLanguage language_);

    /// System fonts by the language they were made for (a script needs its own font).
    std::map<eng::SystemLanguage, eng::FontPtr> _dicSystemFont;
    /// Bold faces by the font they thicken (the font library keeps every font it made alive).
    std::map<const eng::Font*, eng::FontPtr> _dicBoldFont;
    std::map<int, std::function<void()>> _dicFontListener;
    int _nNextListenerKey = 1;
};
