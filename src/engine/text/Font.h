#pragma once

#include "engine/ui/Text.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Texture2D;

/// A font face (a file and a face index in it) drawn by SDL_ttf with HarfBuzz shaping. Opened at each
/// pixel size on first use and kept open at that size while the font lives. Shared through `FontPtr`.
class Font {
public:
    /// Opens face `faceIndex` of a font file (.ttf, .otf, .ttc); null (logged) when it cannot be read.
    [[nodiscard]] static FontPtr Load(const std::string& path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const std::string& Path() const { return _path; }
    [[nodiscard]] int FaceIndex() const { return _faceIndex; }
    /// The face's family name as the file states it ("Noto Sans CJK KR").
    [[nodiscard]] const std::string& FamilyName() const { return _familyName; }

    /// Shapes with a fixed script (four-letter ISO 15924 name, "Thai") instead of leaving it unknown;
    /// false (logged) for a malformed name.
    bool SetScriptName(std::string_view script);
    [[nodiscard]] const std::string& ScriptName() const { return _script; }

    /// Pixels from one baseline to the next.
    [[nodiscard]] int LineSkip(int pixelSize);
    /// Pixels of one drawn line, ascent plus descent.
    [[nodiscard]] int LineHeight(int pixelSize);
    /// Pixel width of a shaped run of UTF-8 text (0 for empty text or on failure).
    [[nodiscard]] int MeasureWidth(std::string_view text, int pixelSize);
    /// Draws a shaped run in white, with the glyph coverage as alpha, into `target` with the run's top-left
    /// corner `left` cells from the left and `top` cells below the top row. Coverage already there is
    /// kept where it is stronger. False (logged) on failure; empty text draws nothing and succeeds.
    bool DrawRun(std::string_view text, int pixelSize, Texture2D& target, int left, int top);
    /// Whether the face has a glyph for every character of the text (SDL_ttf does not fall back to
    /// other fonts, so a missing one draws as a box).
    [[nodiscard]] bool Covers(std::string_view text);
    /// How many pixel sizes are open.
    [[nodiscard]] std::size_t OpenSizeCount() const;

private:
    struct Sizes;
    Font(std::string path, int faceIndex);
    [[nodiscard]] const char* Terminated(std::string_view text);

    std::string _path;
    int _faceIndex;
    std::string _familyName;
    std::string _script;
    std::unique_ptr<Sizes> _sizes;
    std::string _scratch; // NUL-terminated copy of the text SDL_ttf is given
};

} // namespace eng
