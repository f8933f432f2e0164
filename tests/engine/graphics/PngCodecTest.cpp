#include "engine/graphics/PngCodec.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void PutBigEndian(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutChunk(Bytes& bytes, const char* type, const Bytes& data) {
    PutBigEndian(bytes, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    PutBigEndian(bytes, Crc32(bytes, start));
}

// A PNG of nothing but its header: signature, an 8-bit RGBA IHDR of the given size, an empty IDAT and
// IEND (57 bytes). A reader that trusts the size allocates width × height × 4 bytes before it finds the
// data missing.
Bytes HeaderOnlyPng(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // depth 8, RGBA, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", {});
    PutChunk(png, "IEND", {});
    return png;
}

std::string WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

TEST(PngCodec, WrittenPngReadsBackTheSameTexelsBottomRowFirst) {
    eng::test::TempFolder folder;
    // Odd sizes, every texel different, a clear one and a half-transparent one: a flip, a swapped
    // channel or a dropped alpha all show.
    eng::Texture2D texture(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            texture.SetPixel32(x, y,
                               {static_cast<std::uint8_t>(40 * x + 1), static_cast<std::uint8_t>(90 * y + 2),
                                static_cast<std::uint8_t>(10 * x + 50 * y + 3), 255});
        }
    }
    texture.SetPixel32(2, 1, {0, 0, 0, 0});
    texture.SetPixel32(1, 0, {200, 100, 50, 128});
    const std::string path = (folder.Path() / "cells.png").string();
    ASSERT_TRUE(eng::PngCodec::WriteFile(texture, path));

    const eng::TexturePtr fromFile = eng::PngCodec::ReadFile(path);
    const eng::TexturePtr fromBytes = eng::PngCodec::Decode(eng::PngCodec::Encode(texture));
    for (const eng::TexturePtr& read : {fromFile, fromBytes}) {
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->Width(), 3);
        ASSERT_EQ(read->Height(), 2);
        EXPECT_EQ(read->Pixels(), texture.Pixels());
        EXPECT_EQ(read->filterMode, eng::FilterMode::Point);
    }
}

TEST(PngCodec, AHeaderDeclaringAHugeImageIsRefusedBeforeItsCellsAreAllocated) {
    eng::test::TempFolder folder;
    // 100000 × 100000 is within libpng's own limits; its cells would take 40 GB.
    const Bytes huge = HeaderOnlyPng(100000, 100000);
    ASSERT_EQ(huge.size(), 57u);
    const std::string hugeFile = WriteBytes(folder.Path() / "huge.png", huge);
    {
        eng::LogCapture log;
        EXPECT_EQ(eng::PngCodec::ReadFile(hugeFile), nullptr);
        EXPECT_TRUE(log.Contains(hugeFile + ": declares 100000 x 100000 pixels; at most 8192 on a side"));
    }
    {
        eng::LogCapture log;
        EXPECT_EQ(eng::PngCodec::Decode(huge), nullptr);
        EXPECT_TRUE(log.Contains("declares 100000 x 100000 pixels"));
    }
    {
        // The same header at a small size passes the check and fails only on the missing data: the
        // refusal above is the size check, not a malformed file.
        const std::string smallFile = WriteBytes(folder.Path() / "small.png", HeaderOnlyPng(2, 2));
        eng::LogCapture log;
        EXPECT_EQ(eng::PngCodec::ReadFile(smallFile), nullptr);
        EXPECT_TRUE(log.Contains(smallFile + ": decoding failed"));
    }
}

TEST(PngCodec, MissingOrForeignFilesAreRefusedWithTheirPath) {
    eng::test::TempFolder folder;
    const std::string text = WriteBytes(folder.Path() / "text.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    for (const std::string& path : {text, (folder.Path() / "missing.png").string()}) {
        eng::LogCapture log;
        EXPECT_EQ(eng::PngCodec::ReadFile(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(path + ": cannot read a PNG")) << path;
    }
    eng::LogCapture log;
    EXPECT_EQ(eng::PngCodec::Decode({}), nullptr);
    EXPECT_TRUE(log.Contains("not a PNG: no data"));
}

} // namespace
