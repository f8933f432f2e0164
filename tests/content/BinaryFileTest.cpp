/*
 * Checks reading and writing whole files where the path may hold something other than a regular
 * file: a folder or a FIFO. Each test builds that entry in its own temporary folder. A read has to
 * give nothing plus an error text, and a write has to leave a regular file with exactly the given
 * bytes.
 */
#include "content/BinaryFile.h"
#include "engine/storage/TempFolder.h"
#include "support/HostileFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BinaryFile, ReadsOnlyRegularFiles) {
    eng::test::TempFolder folder;
    const std::filesystem::path bundle = folder.Path() / "config";
    std::filesystem::create_directories(bundle / "inside");
    std::string error;
    EXPECT_EQ(BinaryFile::Read(bundle, error), std::nullopt)
        << "a folder reads as nothing, not as 2^64 bytes";
    EXPECT_FALSE(error.empty());

    std::filesystem::remove_all(bundle);
    ASSERT_TRUE(test_support::MakeFifo(bundle));
    // Starts with a value, so the check for nullopt below passes only if Read came back and its
    // result was assigned.
    std::optional<Bytes> read = Bytes{1};
    EXPECT_TRUE(test_support::ReturnsWithoutAWriter(bundle, [&] { read = BinaryFile::Read(bundle, error); }))
        << "a FIFO in place of a working copy blocks the boot";
    EXPECT_EQ(read, std::nullopt);
    EXPECT_EQ(error, "not a regular file");
}

TEST(BinaryFile, AWriteReplacesWhateverStandsInThePlaceOfTheFile) {
    eng::test::TempFolder folder;
    const std::filesystem::path bundle = folder.Path() / "config";
    const Bytes bytes{1, 2, 3, 4};
    std::string error;
    // The folder has an entry inside, so neither a plain remove nor a rename over it could
    // succeed; the write has to clear the whole tree.
    std::filesystem::create_directories(bundle / "inside");
    EXPECT_TRUE(BinaryFile::Write(bundle, bytes, error)) << error;
    EXPECT_EQ(FileBytes(bundle), bytes);

    std::filesystem::remove(bundle);
    ASSERT_TRUE(test_support::MakeFifo(bundle));
    EXPECT_TRUE(BinaryFile::Write(bundle, bytes, error)) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(bundle));
    // Masked to the permission bits, the mode must be exactly 0600: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(std::filesystem::status(bundle).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(BinaryFile::Read(bundle, error), bytes);
}

} // namespace
