/*
 * Checks that working copies are plain AES-128-CBC files by exchanging them with the openssl
 * command, and that failures to read or write one are reported. The fixture sets the loader's key
 * before each test and skips the test when openssl is not installed. The tests then encipher
 * generated bytes into a temporary folder, change the file or the key where needed, and read it
 * back. The key derivation test stands outside the fixture, so it runs without openssl.
 */
#include "ContentWorld.h"

#include "content/AssetBundleLoaderBase.h"
#include "content/WorkingCopyCipher.h"

#include <gtest/gtest.h>

#include <random>

namespace content_test {
namespace {

// The key and vector of the shipped password "wqyd73#%" as openssl wants them: its UTF-16LE bytes.
constexpr const char* kKeyHex = "77007100790064003700330023002500";

class WorkingCopyCipherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is static state of the loader, shared by the tests in this process. Setting it
        // each time undoes the change made by the test that switches passwords.
        AssetBundleLoaderBase::SetDecryptKey(ContentEnvironment::DEFAULT_CIPHER_PASSWORD);
        if (eng::test::Run({"openssl", "version"}, folder) != 0) {
            GTEST_SKIP() << "the openssl command is not installed";
        }
    }
    int OpenSsl(bool decrypt, const fs::path& in, const fs::path& out) const {
        std::vector<std::string> command{"openssl", "enc", "-aes-128-cbc", "-K", kKeyHex, "-iv", kKeyHex,
                                         "-in",     in,    "-out",         out};
        if (decrypt) {
            // Position 2 is just after "enc"; without -d the command enciphers.
            command.insert(command.begin() + 2, "-d");
        }
        return eng::test::Run(command, folder);
    }
    static Bytes Sample(std::size_t size) {
        // The fixed seed gives the same bytes on each run and platform, so a failure can be
        // repeated. A shorter sample is the beginning of a longer one.
        std::mt19937 random(7);
        Bytes bytes(size);
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        return bytes;
    }

    // Must stay above folder, whose initializer calls test.TempDir(); members are initialized in
    // the order they are declared.
    eng::testing::TestEngine test;
    fs::path folder = test.TempDir();
};

TEST_F(WorkingCopyCipherTest, AgreesWithOpenSslBothWays) {
    // The sizes sit around the 16-byte block: 15 bytes pad to 16, while 16 bytes gain a whole
    // block and become 32. 70001 bytes span many blocks and end at 70016.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{70'001}}) {
        const Bytes plain = Sample(size);
        WriteBytes(folder / "plain", plain);
        ASSERT_EQ(OpenSsl(false, folder / "plain", folder / "by-openssl"), 0);
        EXPECT_EQ(AssetBundleLoaderBase::DecryptFile(folder / "by-openssl"), plain) << size;

        ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile(plain, folder / "by-us"));
        // The files can be compared byte for byte because CBC with the same key, vector and
        // padding gives the same output.
        EXPECT_EQ(ReadBytes(folder / "by-us"), ReadBytes(folder / "by-openssl"))
            << size << ": no header, same padding";
        ASSERT_EQ(OpenSsl(true, folder / "by-us", folder / "back"), 0) << size;
        EXPECT_EQ(ReadBytes(folder / "back"), plain) << size;
    }
}

TEST_F(WorkingCopyCipherTest, EmptyInputIsOneBlockOfPadding) {
    ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile({}, folder / "empty"));
    // Padding adds at least one byte, so even empty input fills a block; a file of zero bytes is
    // not what an empty bundle looks like.
    EXPECT_EQ(fs::file_size(folder / "empty"), 16u);
    EXPECT_EQ(AssetBundleLoaderBase::DecryptFile(folder / "empty"), Bytes{});
}

TEST_F(WorkingCopyCipherTest, EncipheringReplacesTheWholeFile) {
    WriteBytes(folder / "old", Sample(5000));
    ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile(Sample(10), folder / "old"));
    // 10 bytes and 6 of padding make 16, so nothing of the longer old file remains.
    EXPECT_EQ(fs::file_size(folder / "old"), 16u);
    EXPECT_FALSE(fs::exists(folder / "old.part"));
}

TEST_F(WorkingCopyCipherTest, FailuresAreLoggedWithThePathAndYieldNothing) {
    ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile(Sample(100), folder / "good"));
    Bytes truncated = ReadBytes(folder / "good");
    // 100 bytes encipher to 112; taking 3 off leaves 109, which is not a whole number of blocks.
    truncated.resize(truncated.size() - 3);
    WriteBytes(folder / "truncated", truncated);
    Bytes tampered = ReadBytes(folder / "good");
    // Changing a byte of the last block garbles that block when deciphered, and the padding check
    // sits there.
    tampered.back() ^= 0x5A;
    WriteBytes(folder / "tampered", tampered);
    for (const char* name : {"missing", "truncated", "tampered"}) {
        // One log per file, so an error from the previous name cannot satisfy this check; it ends
        // with the loop body, before the next log starts.
        GameLog log;
        EXPECT_FALSE(AssetBundleLoaderBase::DecryptFile(folder / name)) << name;
        EXPECT_TRUE(log.HasError("cannot decipher the data bundle, strInputFile : " +
                                 (folder / name).string() + ", exception :  "))
            << name;
        EXPECT_FALSE(log.Contains("wqyd73#%")) << "the password stays out of the log";
    }
    GameLog log;
    // Enciphering does not create the parent folder, so the missing one makes the write fail.
    EXPECT_FALSE(AssetBundleLoaderBase::EncryptFile(Sample(10), folder / "no-such-folder/file"));
    EXPECT_TRUE(log.HasError("cannot encipher the data bundle :: "));
}

TEST_F(WorkingCopyCipherTest, AnotherPasswordCannotReadAWorkingCopy) {
    ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile(Sample(4096), folder / "copy"));
    AssetBundleLoaderBase::SetDecryptKey("12345678");
    // The wrong key turns the last block into bytes without valid padding, so the read fails
    // instead of returning garbage.
    EXPECT_FALSE(AssetBundleLoaderBase::DecryptFile(folder / "copy"));
}

TEST(WorkingCopyKey, IsThePasswordInUtf16LittleEndian) {
    // A usable password gives exactly 16 bytes, which is eight UTF-16 units however many
    // characters that takes. Seven ASCII characters give 14 bytes and are refused; four emoji are
    // two units each and fit.
    const struct {
        const char* password;
        bool usable;
    } cases[] = {
        {"wqyd73#%", true},
        {"wqyd73#", false},
        {"wqyd73#%!", false},
        {"", false},
        {"가나다라마바사아", true},
        {"가나다라", false}, // Hangul: one UTF-16 unit each
        {"😀😀😀😀", true},
        {"\xff\xfe\x01\x02\x03\x04\x05\x06", false}, // surrogate pairs; bad UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorkingCopyCipher::KeyFromPassword(c.password).has_value(), c.usable) << c.password;
    }
    const auto key = WorkingCopyCipher::KeyFromPassword("가나다라마바사아");
    ASSERT_TRUE(key);
    // Little-endian order puts the low byte of AC00 first.
    EXPECT_EQ((*key)[0], 0x00); // U+AC00
    EXPECT_EQ((*key)[1], 0xAC);
    const auto emoji = WorkingCopyCipher::KeyFromPassword("😀😀😀😀");
    ASSERT_TRUE(emoji);
    // 1F600 less 10000 is F600. Its upper ten bits, 3D, added to D800 give D83D, and its lower
    // ten, 200, added to DC00 give DE00; each unit is then stored low byte first.
    EXPECT_EQ((std::vector<std::uint8_t>(emoji->begin(), emoji->begin() + 4)),
              (std::vector<std::uint8_t>{0x3D, 0xD8, 0x00, 0xDE})); // U+1F600 = D83D DE00
}

} // namespace
} // namespace content_test
