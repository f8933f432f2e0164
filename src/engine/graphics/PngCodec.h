#pragma once

#include "engine/graphics/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// PNG encoding and decoding of textures (libpng). Textures keep their bottom row first; PNG files
/// store the top row first, so both directions flip.
class PngCodec {
public:
    /// Widest and tallest image read, in pixels; a larger declared size is refused before any allocation.
    static constexpr int kMaxSide = 8192;

    /// PNG bytes of the texture; empty on failure (logged).
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const Texture2D& texture);
    /// Writes the texture to a PNG file; false on failure (logged with the path).
    [[nodiscard]] static bool WriteFile(const Texture2D& texture, const std::string& path);
    /// Decodes PNG bytes; null on failure or an image over `kMaxSide` (logged).
    [[nodiscard]] static TexturePtr Decode(const std::vector<std::uint8_t>& bytes);
    /// Reads a PNG file, its header first; null on failure or an image over `kMaxSide` (logged with the
    /// path).
    [[nodiscard]] static TexturePtr ReadFile(const std::string& path);
};

} // namespace eng
