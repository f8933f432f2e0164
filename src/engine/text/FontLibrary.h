#pragma once

#include "engine/ui/Text.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The fonts installed in the operating system, found through fontconfig. SDL_ttf does not fall back
/// from one font to another, so text in a language is drawn with the one font that covers it.
/// Fonts handed out are shared: asking twice gives the same `FontPtr`.
class FontLibrary {
public:
    /// The process's library (fontconfig's configuration is loaded on first use).
    [[nodiscard]] static FontLibrary& Instance();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Every installed family name, sorted, each once.
    [[nodiscard]] std::vector<std::string> InstalledFamilies() const;
    /// The installed font of exactly this family (case ignored), regular or bold; null (logged) when no
    /// such family is installed.
    [[nodiscard]] FontPtr LoadFamily(std::string_view family, bool bold = false);
    /// The installed font that covers a language: "en", "de", "ko", "ja", "zh-cn", "zh-tw", "th"…
    /// ("zh-Hans"/"zh-Hant" and "_" separators are understood). Thai fonts shape with the Thai script.
    /// Null (logged) when no installed font covers it.
    [[nodiscard]] FontPtr FindForLanguage(std::string_view language);
    /// The bold face of a font's family, shaped with the same script; null when the family has none.
    [[nodiscard]] FontPtr BoldFaceOf(const Font& font);

    /// The fontconfig form of a language code: lower case, the region kept for Chinese only
    /// ("zh_Hant" → "zh-tw", "zh-Hans" → "zh-cn", "ko_KR" → "ko").
    [[nodiscard]] static std::string NormalizeLanguage(std::string_view language);

private:
    struct Config;
    [[nodiscard]] FontPtr Open(const std::string& path, int faceIndex, std::string_view script);

    std::unique_ptr<Config> _config;
    std::map<std::string, FontPtr> _fonts; // by "path#face"
};

} // namespace eng
