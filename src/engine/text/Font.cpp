/*
 * Opens font faces through SDL_ttf and uses them to measure text and draw it into textures. Load
 * opens a small probe size to prove the file is a font, and later calls fetch their face from a
 * per-size cache that opens it on first use. Each font holds a share of the SDL_ttf library, so
 * the library outlives its faces. Text goes to SDL_ttf through one scratch buffer in the font,
 * which each measure or draw call overwrites.
 */
#include "engine/text/Font.h"

#include "engine/core/Log.h"
#include "engine/graphics/Texture2D.h"
#include "engine/text/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

namespace eng {

namespace {

constexpr const char* kFontModule = "eng.Font";
// Size a face is first opened at, to check that the file is a font.
constexpr int kProbeSize = 16;

// SDL_ttf stays initialised while any font is open (TTF_Init and TTF_Quit nest).
class TtfLibrary {
public:
    [[nodiscard]] static std::shared_ptr<TtfLibrary> Acquire() {
        // The weak pointer does not keep the library alive: when the last font goes, TTF_Quit
        // runs, and a later Acquire initialises again. A failed start is not remembered, so the
        // next call tries anew.
        static std::weak_ptr<TtfLibrary> shared;
        if (auto library = shared.lock()) {
            return library;
        }
        if (TTF_Init() != 0) {
            Log::Error(kFontModule, std::string("TTF_Init failed: ") + TTF_GetError());
            return nullptr;
        }
        auto library = std::shared_ptr<TtfLibrary>(new TtfLibrary());
        shared = library;
        return library;
    }
    ~TtfLibrary() { TTF_Quit(); }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

private:
    TtfLibrary() = default;
};

struct TtfCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfCloser>;

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

} // namespace

// The face opened at each pixel size asked for so far.
struct Font::Sizes {
    std::shared_ptr<TtfLibrary> library; // declared first: closed last
    std::unordered_map<int, TtfFontPtr> open;

    TTF_Font* At(const Font& font, int pixelSize) {
        // Sizes below 1 share the 1-pixel face. The map owns the returned face, so callers must
        // not close it. A failed open is not stored and is tried again next time.
        pixelSize = std::max(pixelSize, 1);
        if (auto it = open.find(pixelSize); it != open.end()) {
            return it->second.get();
        }
        TtfFontPtr face(TTF_OpenFontIndex(font._path.c_str(), pixelSize, font._faceIndex));
        if (!face) {
            Log::Error(kFontModule, "cannot open '" + font._path + "' at " + std::to_string(pixelSize) +
                                        " px: " + TTF_GetError());
            return nullptr;
        }
        // Faces opened after SetScriptName pick up the script here; those already open get it in
        // SetScriptName itself.
        if (!font._script.empty()) {
            TTF_SetFontScriptName(face.get(), font._script.c_str());
        }
        return open.emplace(pixelSize, std::move(face)).first->second.get();
    }
};

Font::Font(std::string path, int faceIndex)
    : _path(std::move(path)), _faceIndex(faceIndex), _sizes(std::make_unique<Sizes>()) {}

Font::~Font() = default;

FontPtr Font::Load(const std::string& path, int faceIndex) {
    auto library = TtfLibrary::Acquire();
    if (!library) {
        return nullptr;
    }
    FontPtr font(new Font(path, faceIndex));
    // The library must be in place before the probe, since SDL_ttf cannot open a font
    // uninitialised. The probe face stays in the cache, so a loaded font starts with one open
    // size.
    font->_sizes->library = std::move(library);
    TTF_Font* probe = font->_sizes->At(*font, kProbeSize);
    if (!probe) {
        return nullptr;
    }
    // SDL_ttf may return null for the family name, in which case it stays empty.
    if (const char* family = TTF_FontFaceFamilyName(probe)) {
        font->_familyName = family;
    }
    return font;
}

bool Font::SetScriptName(std::string_view script) {
    if (script.size() != 4) {
        Log::Error(kFontModule, "a script name has four letters, not '" + std::string(script) + "'");
        return false;
    }
    // The script is stored first so that sizes opened later use it too. A face that refuses it is
    // only logged, and the result is still true.
    _script = script;
    for (auto& [size, face] : _sizes->open) {
        if (TTF_SetFontScriptName(face.get(), _script.c_str()) != 0) {
            Log::Warning(kFontModule, "script '" + _script + "' not applied: " + TTF_GetError());
        }
    }
    return true;
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* face = _sizes->At(*this, pixelSize);
    return face ? TTF_FontLineSkip(face) : 0;
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* face = _sizes->At(*this, pixelSize);
    return face ? TTF_FontHeight(face) : 0;
}

int Font::MeasureWidth(std::string_view text, int pixelSize) {
    // Empty text skips the cache, so measuring it does not open a new size.
    TTF_Font* face = text.empty() ? nullptr : _sizes->At(*this, pixelSize);
    int width = 0;
    int height = 0;
    if (!face || TTF_SizeUTF8(face, Terminated(text), &width, &height) != 0) {
        return 0;
    }
    return width;
}

bool Font::DrawRun(std::string_view text, int pixelSize, Texture2D& target, int left, int top) {
    if (text.empty()) {
        return true;
    }
    TTF_Font* face = _sizes->At(*this, pixelSize);
    if (!face) {
        return false;
    }
    const std::unique_ptr<SDL_Surface, SurfaceFreer> run(
        TTF_RenderUTF8_Blended(face, Terminated(text), SDL_Color{255, 255, 255, 255}));
    // The loop below reads alpha from the top byte of each 32-bit pixel, which holds only for this
    // format.
    if (!run || run->format->format != SDL_PIXELFORMAT_ARGB8888) {
        Log::Error(kFontModule,
                   std::string("cannot draw text: ") + (run ? "unexpected pixel format" : TTF_GetError()));
        return false;
    }
    // Blended runs are 32-bit ARGB: coverage is the top byte.
    const auto* pixels = static_cast<const std::uint8_t*>(run->pixels);
    for (int row = 0; row < run->h; ++row) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond its
        // visible width.
        const auto* line =
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * run->pitch);
        // The surface counts rows downwards and the texture upwards. With height 64 and top 10,
        // row 0 goes to cell row 53 and row 1 to 52.
        const int cellY = target.Height() - 1 - (top + row);
        for (int col = 0; col < run->w; ++col) {
            const auto coverage = static_cast<std::uint8_t>(line[col] >> 24);
            const int cellX = left + col;
            // Where runs overlap, the stronger coverage wins: 80 does not replace 200. Cells with
            // zero coverage are not written, so the empty parts of a run leave the target alone.
            if (coverage > target.GetPixel32(cellX, cellY).a) {
                target.SetPixel32(cellX, cellY, {255, 255, 255, coverage});
            }
        }
    }
    return true;
}

bool Font::Covers(std::string_view text) {
    TTF_Font* face = _sizes->At(*this, kProbeSize);
    if (!face) {
        return false;
    }
    // Utf8::Next moves the offset past the character it reads, so the loop has no step of its own.
    // Line feeds need no glyph, and empty text counts as covered once the face opens.
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t code = Utf8::Next(text, offset);
        if (code != U'\n' && TTF_GlyphIsProvided32(face, code) == 0) {
            return false;
        }
    }
    return true;
}

std::size_t Font::OpenSizeCount() const {
    return _sizes->open.size();
}

const char* Font::Terminated(std::string_view text) {
    // A string_view need not end in NUL, but SDL_ttf needs it to. The returned pointer is valid
    // only until the next call.
    _scratch.assign(text);
    return _scratch.c_str();
}

} // namespace eng
