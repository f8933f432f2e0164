#include "engine/graphics/PngCodec.h"

#include "engine/core/Log.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

constexpr const char* kModule = "eng.PngCodec";

// Rows of the texture, top row first, as PNG wants them.
std::vector<Color32> FlippedRows(const Texture2D& texture) {
    const int w = texture.Width();
    const int h = texture.Height();
    std::vector<Color32> rows(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* src = texture.Pixels().data() + static_cast<size_t>(h - 1 - y) * w;
        std::copy(src, src + w, rows.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    return rows;
}

} // namespace

std::vector<std::uint8_t> PngCodec::Encode(const Texture2D& texture) {
    if (texture.Width() == 0 || texture.Height() == 0) {
        Log::Error(kModule, "cannot encode an empty texture");
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    const std::vector<Color32> rows = FlippedRows(texture);
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr)) {
        Log::Error(kModule, std::string("encoding failed: ") + image.message);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rows.data(), 0, nullptr)) {
        Log::Error(kModule, std::string("encoding failed: ") + image.message);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

bool PngCodec::WriteFile(const Texture2D& texture, const std::string& path) {
    const std::vector<std::uint8_t> bytes = Encode(texture);
    if (bytes.empty()) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        Log::Error(kModule, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

TexturePtr PngCodec::Decode(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::Error(kModule, std::string("not a PNG: ") + (bytes.empty() ? "no data" : image.message));
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    const int w = static_cast<int>(image.width);
    const int h = static_cast<int>(image.height);
    std::vector<Color32> rows(static_cast<size_t>(w) * h);
    if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) {
        Log::Error(kModule, std::string("decoding failed: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        const auto* src = rows.data() + static_cast<size_t>(h - 1 - y) * w;
        std::copy(src, src + w, texture->Pixels().begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    texture->Apply();
    return texture;
}

TexturePtr PngCodec::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(kModule, "cannot open " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TexturePtr texture = Decode(bytes);
    if (!texture) {
        Log::Error(kModule, "cannot read " + path);
    }
    return texture;
}

} // namespace eng
