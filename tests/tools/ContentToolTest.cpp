/*
 * Runs the tool's picture, cipher and help commands directly through its Run method and checks
 * exit status, log text and written files. Each test has its own temporary folder, and each
 * failure case its own log capture, so a message can be tied to one command. The helpers above the
 * tests build a PNG by hand whose header may declare far more cells than its data holds. With it,
 * and with files stretched to a huge length, the tests show that sizes are refused early.
 */
#include "tools/content/ContentTool.h"

#include "TempFolder.h"

#include "content/LevelColorData.h"
#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>

using tools::ContentTool;

namespace {

// Two cells in one row, clear on the left and opaque black on the right, so one small picture
// covers both kinds of cell.
constexpr const char* kToolDot = "# Dot\nK #000000\n.K\n";

// Appends four bytes, highest first, as PNG stores its numbers: 49 becomes 00 00 00 31 in hex.
void PutBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
}

// Appends one PNG chunk: length, four-letter type, data, checksum. The length counts the data
// alone, while the checksum covers type and data together, which is why the two are joined first.
// Empty data is valid and gives length 0.
void PutChunk(std::string& png, const std::string& type, const std::string& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    png += body;
    PutBigEndian(png, static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()),
                                                       static_cast<uInt>(body.size()))));
}

// A small, well-formed PNG that declares any size: RGBA, 8 bits, one compressed row of image data.
std::string PngDeclaring(std::uint32_t width, std::uint32_t height) {
    // The fixed signature that opens a PNG. It holds no zero byte, so a plain literal is enough
    // here.
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    // The length is given because the literal contains zero bytes, and without it the text would
    // end at the first one. The first two bytes say 8 bits per channel and RGBA.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    PutChunk(png, "IHDR", header);
    // One filter byte and the four bytes of one RGBA cell, whatever size the header declares.
    const std::string row(5, '\0');
    std::string compressed(64, '\0');
    // Goes in as the room in the buffer and comes back as the bytes used. 64 is ample for 5 bytes
    // of input, as zlib's worst case adds little more than a dozen.
    uLongf size = compressed.size();
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(row.data()),
             row.size());
    // Drops the unused end of the buffer, which would otherwise count as image data.
    PutChunk(png, "IDAT", compressed.substr(0, size));
    PutChunk(png, "IEND", "");
    return png;
}

} // namespace

// The extension of the output picks the format: .png gives an image, .json the level colour text.
// Both must carry the same cells.
TEST(ContentToolTest, ImportPictureWritesTheFinishedPictureOrTheLevelColourText) {
    TempFolder folder;
    const std::string source = folder.Write("001-dot.txt", kToolDot);
    // Neither "package" nor "pictures" exists yet, so the command has to create the folders
    // itself.
    const std::string png = folder.Path("package/pictures/1.png");
    ASSERT_EQ(ContentTool().Run({"import-picture", source, png}), 0);
    const eng::TexturePtr picture = eng::PngCodec::ReadFile(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->Height(), 1);
    EXPECT_EQ(picture->GetPixel32(0, 0), (eng::Color32{0, 0, 0, 0})) << "clear cells stay transparent";
    EXPECT_EQ(picture->GetPixel32(1, 0), (eng::Color32{0, 0, 0, 255}));

    const std::string text = folder.Path("colours/1.json");
    ASSERT_EQ(ContentTool().Run({"import-picture", source, text}), 0);
    std::ifstream in(text);
    std::string error;
    const auto colors = LevelColorData::Parse(std::string(std::istreambuf_iterator<char>(in), {}), error);
    ASSERT_TRUE(colors) << error;
    // Compares the two outputs with each other, so colours and cell order agree between image and
    // text.
    EXPECT_EQ(colors->colors, picture->Pixels());
}

// Covers mistakes in the command line, in the inputs and in the output path. Each must give a
// non-zero status and a message that points to the cause.
TEST(ContentToolTest, FailuresExitNonZeroAndNameTheFile) {
    TempFolder folder;
    // The third line has one cell where the first row has two, so the expected message ends in
    // ":3: ragged rows".
    const std::string broken = folder.Write("002-broken.txt", "K #000000\nKK\nK\n");
    const std::string dot = folder.Write("001-dot.txt", kToolDot);
    // A path below a regular file cannot be created by any user, so the write fails even for root,
    // whom missing permissions would not stop.
    const std::string underAFile = folder.Write("file", "x") + "/under-a-file";
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string logged;
    } cases[] = {
        {"no command", {}, "no command given"},
        {"unknown command", {"paint"}, "unknown command 'paint'"},
        {"import without output", {"import-picture", broken}, "usage: import-picture SRC OUT"},
        {"import of a broken map",
         {"import-picture", broken, folder.Path("2.json")},
         broken + ":3: ragged rows"},
        {"import to a PNG under a file", {"import-picture", dot, underAFile + ".png"}, "cannot write"},
        {"import to a text under a file", {"import-picture", dot, underAFile + ".json"}, "cannot write"},
        {"sheet without output", {"contact-sheet", "--pictures", folder.Path("")}, "usage: contact-sheet"},
        {"sheet with unknown option", {"contact-sheet", "--colour", "red"}, "unknown option --colour"},
        {"sheet over a broken map",
         {"contact-sheet", "--pictures", folder.Path(""), "--out", folder.Path("s.png")},
         broken + ":3: ragged rows"},
        {"sheet of a missing folder",
         {"contact-sheet", "--pictures", folder.Path("none"), "--out", folder.Path("s.png")},
         "cannot read the folder"},
    };
    for (const auto& c : cases) {
        eng::LogCapture log;
        EXPECT_NE(ContentTool().Run(c.args), 0) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
    // Neither the import of the broken map nor the failed sheets may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("2.json")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("s.png")));
}

// Asking for help is a success: the usage goes to the given stream, the status is 0 and no error
// is logged, unlike a wrong call, which reports its usage through the log.
TEST(ContentToolTest, HelpPrintsTheUsageAndSucceeds) {
    for (const char* asked : {"--help", "-h", "help"}) {
        std::ostringstream out;
        eng::LogCapture log;
        EXPECT_EQ(ContentTool().Run({asked}, out), 0) << asked;
        EXPECT_NE(out.str().find("usage: glintra-content COMMAND"), std::string::npos) << asked;
        EXPECT_NE(out.str().find("import-picture SRC OUT"), std::string::npos) << asked;
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << asked;
    }
}

TEST(ContentToolTest, FailuresSayWhatIsWrongInWords) {
    TempFolder folder;
    // 27 bytes with the line end, which is one block of 16 and 11 over, so the length alone shows
    // that it is not enciphered.
    const std::string plain = folder.Write("plain.txt", "plain text, not enciphered\n");
    // Exactly two blocks of 16, so the length check passes and the failure has to come from
    // deciphering itself.
    const std::string blocks = folder.Write("blocks.bin", std::string(32, 'x'));
    // A regular file used as if it were a folder, which makes the system answer "Not a directory"
    // to each of the writes below.
    const std::string notAFolder = folder.Write("file", "x");
    const std::string dot = folder.Write("001-dot.txt", kToolDot);
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string logged;
    } cases[] = {
        {"decipher a plain file",
         {"decrypt", plain, folder.Path("out")},
         plain + ": decipher failed: not an enciphered file (27 bytes, not whole blocks of 16)"},
        {"decipher blocks of no cipher",
         {"decrypt", blocks, folder.Path("out")},
         blocks + ": decipher failed: not enciphered, or enciphered with another password"},
        {"import into a file's folder",
         {"import-picture", dot, notAFolder + "/1.json"},
         notAFolder + "/1.json: cannot write: Not a directory"},
        {"encipher into a file's folder",
         {"encrypt", dot, notAFolder + "/x"},
         ": cannot write: Not a directory"},
        {"sheet into a file's folder",
         {"contact-sheet", "--pictures", folder.Path(""), "--out", notAFolder + "/s.png"},
         "cannot write " + notAFolder + "/s.png: Not a directory"},
    };
    for (const auto& c : cases) {
        eng::LogCapture log;
        EXPECT_NE(ContentTool().Run(c.args), 0) << c.what;
        // On a mismatch the last logged line is shown; the check for an empty log comes first
        // because back() needs at least one line.
        EXPECT_TRUE(log.Contains(c.logged))
            << c.what << ": " << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_FALSE(log.Contains("error:")) << c.what << ": no library code";
    }
}

// The tool's inputs come from anywhere; what would cost more memory than any picture or bundle could is
// refused before a byte of it is held.
TEST(ContentToolTest, OversizedInputsAreRefusedBeforeTheyAreRead) {
    TempFolder folder;
    const std::string bigText = folder.Path("003-big.txt");
    // Stretches a valid map with zero bytes to 64 x 1,048,576 = 67,108,864 bytes, the number
    // expected in the message. The start of the file is good, so the refusal must come from its
    // size.
    std::filesystem::resize_file(folder.Write("003-big.txt", kToolDot), 64u << 20);
    const std::string bigFile = folder.Write("big-bundle", "");
    // This length fits an unsigned 32-bit number but not a signed one, so the message is right
    // only if the size is not squeezed into an int.
    std::filesystem::resize_file(bigFile, 3000000000u); // sparse: no disk, and never read
    const std::string fifo = folder.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0); // reading it would wait for a writer for ever
    // The PNG files are tiny, so their length gives nothing away and the declared size has to be
    // checked. At four bytes a cell, 20,000 x 20,000 would need 1.6 GB. The 49 x 1 case is just
    // one cell past the limit.
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string logged;
    } cases[] = {
        {"a PNG declaring 1,000,000 x 1,000,000",
         {"import-picture", folder.Write("huge.png", PngDeclaring(1000000, 1000000)), folder.Path("1.json")},
         "declares 1000000 x 1000000 cells; a picture has at most 48 on a side"},
        {"a PNG declaring 20,000 x 20,000",
         {"import-picture", folder.Write("large.png", PngDeclaring(20000, 20000)), folder.Path("1.json")},
         "declares 20000 x 20000 cells; a picture has at most 48 on a side"},
        {"a PNG one cell too wide",
         {"import-picture", folder.Write("wide.png", PngDeclaring(49, 1)), folder.Path("1.json")},
         "declares 49 x 1 cells; a picture has at most 48 on a side"},
        {"a text map of 64 MB",
         {"import-picture", bigText, folder.Path("1.json")},
         "67108864 bytes, more than the"},
        {"inspect of 3 GB", {"inspect", bigFile}, "3000000000 bytes, more than the"},
        {"encrypt of 3 GB", {"encrypt", bigFile, folder.Path("out")}, "3000000000 bytes, more than the"},
        {"decrypt of 3 GB", {"decrypt", bigFile, folder.Path("out")}, "3000000000 bytes, more than the"},
        {"inspect of a FIFO", {"inspect", fifo}, fifo + ": not a regular file"},
    };
    for (const auto& c : cases) {
        eng::LogCapture log;
        EXPECT_NE(ContentTool().Run(c.args), 0) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
    // The import cases all write to 1.json, and encrypt and decrypt to "out", so these two checks
    // cover each case that names an output.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("1.json")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out")));
}

TEST(ContentToolTest, ContactSheetWritesOnePngOfTheFolder) {
    TempFolder folder;
    folder.Write("001-dot.txt", kToolDot);
    folder.Write("002-dot.txt", kToolDot);
    // Must be passed over: it is not a picture map, and reading it as one would make the command
    // fail.
    folder.Write("README.md", "not a picture");
    // The "sheets" folder does not exist beforehand, so the command has to make it.
    const std::string out = folder.Path("sheets/pictures.png");
    ASSERT_EQ(ContentTool().Run({"contact-sheet", "--pictures", folder.Path(""), "--out", out}), 0);
    const eng::TexturePtr sheet = eng::PngCodec::ReadFile(out);
    ASSERT_TRUE(sheet);
    EXPECT_GT(sheet->Width(), sheet->Height()); // two boxes side by side
}
