/*
 * Converts between textures and PNG data with libpng's simplified API, in which one png_image
 * carries the header, the wanted pixel format and the error text. Decode and ReadFile only open
 * their source and leave the size check and the pixel decoding to FinishRead; WriteFile encodes
 * completely in memory before it opens its file. Failures are logged and come back as null, an
 * empty vector or false.
 */
#include "engine/graphics/PngCodec.h"

#include "engine/core/Log.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

constexpr const char* kPngCodecModule = "eng.PngCodec";

// Rows of one texture in components; negative because textures keep the bottom row first, which libpng
// reads and writes directly given a negative stride.
png_int_32 BottomUpStride(int width) {
    // A width of 720 gives -(720 * 4) = -2880: libpng counts a stride in components, not in
    // pixels.
    return -static_cast<png_int_32>(width) *
           static_cast<png_int_32>(PNG_IMAGE_PIXEL_CHANNELS(PNG_FORMAT_RGBA));
}

// Ends a read whose header `image` holds: refuses a size over the limit before any cell is allocated,
// then decodes into a texture. `source` names the file or bytes in messages.
TexturePtr FinishRead(png_image& image, const std::string& source) {
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(PngCodec::kMaxSide) ||
        image.height > static_cast<png_uint_32>(PngCodec::kMaxSide)) {
        Log::Error(kPngCodecModule, source + ": declares " + std::to_string(image.width) + " x " +
                                        std::to_string(image.height) + " pixels; at most " +
                                        std::to_string(PngCodec::kMaxSide) + " on a side are read");
        // Leaving without png_image_finish_read means the read state that libpng still holds must
        // be freed here.
        png_image_free(&image);
        return nullptr;
    }
    // Set after the header read, which fills in the file's own format; libpng then converts grey,
    // palette or 16-bit images to four 8-bit components.
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height));
    // libpng writes straight into the cells, so Color32 must stay four bytes in the order R, G, B,
    // A.
    if (!png_image_finish_read(&image, nullptr, texture->Pixels().data(), BottomUpStride(texture->Width()),
                               nullptr)) {
        Log::Error(kPngCodecModule, source + ": decoding failed: " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    texture->Apply();
    return texture;
}

} // namespace

std::vector<std::uint8_t> PngCodec::Encode(const Texture2D& texture) {
    if (texture.Width() == 0 || texture.Height() == 0) {
        Log::Error(kPngCodecModule, "cannot encode an empty texture");
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    const void* cells = texture.Pixels().data();
    const png_int_32 stride = BottomUpStride(texture.Width());
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call does the writing.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, cells, stride, nullptr)) {
        Log::Error(kPngCodecModule, std::string("encoding failed: ") + image.message);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, cells, stride, nullptr)) {
        Log::Error(kPngCodecModule, std::string("encoding failed: ") + image.message);
        return {};
    }
    // The second call sets `size` to the bytes really written, so the vector is cut to that.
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
    // Stream errors stick, so this one check after close covers a failed open, write or flush.
    if (!out) {
        Log::Error(kPngCodecModule, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

TexturePtr PngCodec::Decode(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // An empty vector is caught before libpng sees it, so `image.message` would be blank and the
    // log says "no data" instead.
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::Error(kPngCodecModule, std::string("not a PNG: ") + (bytes.empty() ? "no data" : image.message));
        return nullptr;
    }
    // libpng reads from the caller's memory, so `bytes` must stay unchanged until this returns.
    return FinishRead(image, "PNG data");
}

TexturePtr PngCodec::ReadFile(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Only the header is read here, so a file's declared size is checked before its cells cost memory.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Log::Error(kPngCodecModule, path + ": cannot read a PNG: " + image.message);
        return nullptr;
    }
    return FinishRead(image, path);
}

} // namespace eng
