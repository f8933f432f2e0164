/*
 * Finds installed fonts through fontconfig and hands them out as shared Font objects. Each lookup
 * builds a pattern from a family, language or weight, lets fontconfig pick its best match, and
 * then checks that the match really is what was asked for, because fontconfig substitutes freely.
 * Accepted matches go through Open, which keeps one Font per file, face index and script. If the
 * configuration could not be loaded, lookups return null and the family list is empty.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/text/Font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace eng {

namespace {

constexpr const char* kFontLibraryModule = "eng.FontLibrary";

// One deleter serves the four fontconfig types, with the pointer's type choosing the matching
// destroy function.
struct FcDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, FcDeleter>;

const FcChar8* FcText(const std::string& text) {
    // fontconfig takes unsigned bytes. The result points into the string, so the string must stay
    // alive during the call.
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The family names a pattern carries (a face may list several: "DejaVu Sans", "DejaVu Sans Condensed").
std::vector<std::string> Families(FcPattern* pattern) {
    std::vector<std::string> names;
    FcChar8* name = nullptr;
    // Names are read by index until fontconfig reports no further one.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        names.emplace_back(reinterpret_cast<const char*>(name));
    }
    return names;
}

} // namespace

struct FontLibrary::Config {
    std::unique_ptr<FcConfig, FcDeleter> config;

    // fontconfig's best font for a pattern, with the pattern completed as fontconfig does.
    [[nodiscard]] FcPatternPtr Match(FcPattern* pattern) const {
        // Both substitutions must run before FcFontMatch, and they change the caller's pattern.
        // The match may be null, so callers check it.
        FcConfigSubstitute(config.get(), pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        return FcPatternPtr(FcFontMatch(config.get(), pattern, &result));
    }
};

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : _config(std::make_unique<Config>()) {
    _config->config.reset(FcInitLoadConfigAndFonts());
    if (!_config->config) {
        Log::Error(kFontLibraryModule, "fontconfig could not load its configuration");
    }
}

FontLibrary::~FontLibrary() = default;

std::vector<std::string> FontLibrary::InstalledFamilies() const {
    if (!_config->config) {
        return {};
    }
    // An empty pattern matches every font, and the object set limits what is returned for each to
    // its family names.
    const FcPatternPtr all(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, FcDeleter> fields(FcObjectSetBuild(FC_FAMILY, nullptr));
    const std::unique_ptr<FcFontSet, FcDeleter> fonts(
        FcFontList(_config->config.get(), all.get(), fields.get()));
    // The set sorts the names and drops repeats, such as the regular and bold files of one family.
    std::set<std::string> names;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        for (std::string& name : Families(fonts->fonts[i])) {
            names.insert(std::move(name));
        }
    }
    return {names.begin(), names.end()};
}

FontPtr FontLibrary::LoadFamily(std::string_view family, bool bold) {
    if (!_config->config) {
        return nullptr;
    }
    const std::string name(family);
    const FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, FcText(name));
    // The weight only steers the match and is not checked afterwards, so a family without a bold
    // face can still answer a bold request.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    const FcPatternPtr match = _config->Match(pattern.get());
    // The file name will belong to the match, so it is not freed here and is valid only while the
    // match lives.
    FcChar8* file = nullptr;
    int index = 0;
    // fontconfig always answers with something; only an exact family counts.
    const std::vector<std::string> found = match ? Families(match.get()) : std::vector<std::string>{};
    // One equal name is enough when a face lists several, and case is ignored: "dejavu sans" finds
    // "DejaVu Sans".
    const bool exact = std::any_of(found.begin(), found.end(),
                                   [&name](const std::string& f) { return Lower(f) == Lower(name); });
    if (!exact || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        Log::Error(kFontLibraryModule, "no installed font family '" + name + "'");
        return nullptr;
    }
    // The index picks a face within a collection file and stays 0 when the match states none.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return Open(reinterpret_cast<const char*>(file), index, {});
}

FontPtr FontLibrary::FindForLanguage(std::string_view language) {
    if (!_config->config) {
        return nullptr;
    }
    // Pattern and coverage check use the same normalised code, while the log shows the language as
    // the caller wrote it.
    const std::string code = NormalizeLanguage(language);
    const FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_LANG, FcText(code));
    const FcPatternPtr match = _config->Match(pattern.get());
    FcLangSet* covered = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // The order matters: the match must exist before it is read, and its language set must be
    // fetched before it is tested. Only a different language is refused, so a font listing the
    // same language for another territory passes. The set and file name belong to the match.
    if (!match || FcPatternGetLangSet(match.get(), FC_LANG, 0, &covered) != FcResultMatch ||
        FcLangSetHasLang(covered, FcText(code)) == FcLangDifferentLang ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        Log::Error(kFontLibraryModule, "no installed font covers language '" + std::string(language) + "'");
        return nullptr;
    }
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // Thai marks sit right only when the shaper is told the script.
    return Open(reinterpret_cast<const char*>(file), index, code == "th" ? "Thai" : "");
}

FontPtr FontLibrary::BoldFaceOf(const Font& font) {
    if (!_config->config) {
        return nullptr;
    }
    const FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, FcText(font.FamilyName()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    const FcPatternPtr match = _config->Match(pattern.get());
    FcChar8* file = nullptr;
    int index = 0;
    int weight = 0;
    const std::vector<std::string> found = match ? Families(match.get()) : std::vector<std::string>{};
    // This is false when there was no match, which keeps the condition below from reading a null
    // pattern. Weights above bold are accepted too, and a missing bold face returns null without a
    // log entry.
    const bool sameFamily = std::any_of(found.begin(), found.end(), [&font](const std::string& f) {
        return Lower(f) == Lower(font.FamilyName());
    });
    // fontconfig answers a family without a bold face with its regular one.
    if (!sameFamily || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch || weight < FC_WEIGHT_BOLD) {
        return nullptr;
    }
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return Open(reinterpret_cast<const char*>(file), index, font.ScriptName());
}

std::string FontLibrary::NormalizeLanguage(std::string_view language) {
    std::string code = Lower(language);
    // Separators are unified before the comparisons, so "zh_SG" becomes "zh-sg" and then "zh-cn",
    // while "zh_HK" stays "zh-hk".
    std::replace(code.begin(), code.end(), '_', '-');
    if (code == "zh" || code == "zh-hans" || code == "zh-sg") {
        return "zh-cn";
    }
    if (code == "zh-hant") {
        return "zh-tw";
    }
    // Only Chinese fonts differ by region; elsewhere fontconfig knows the language alone.
    if (!code.starts_with("zh-")) {
        // "de-at" becomes "de". A code without a separator is kept whole, because find then
        // returns npos.
        code = code.substr(0, code.find('-'));
    }
    return code;
}

FontPtr FontLibrary::Open(const std::string& path, int faceIndex, std::string_view script) {
    // The script is part of the key because it is a setting of the Font object. Sharing one object
    // between a Thai and an unscripted request would change the shaping for both.
    const std::string key = path + "#" + std::to_string(faceIndex) + "#" + std::string(script);
    if (auto it = _fonts.find(key); it != _fonts.end()) {
        return it->second;
    }
    FontPtr font = Font::Load(path, faceIndex);
    // A failed load is not stored, so the next request tries the file again.
    if (!font) {
        return nullptr;
    }
    if (!script.empty()) {
        font->SetScriptName(script);
    }
    _fonts.emplace(key, font);
    return font;
}

} // namespace eng
