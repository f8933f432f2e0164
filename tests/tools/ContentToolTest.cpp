#include "tools/content/ContentTool.h"

#include "TempFolder.h"

#include "content/LevelColorData.h"
#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using tools::ContentTool;

namespace {

constexpr const char* kDot = "# Dot\nK #000000\n.K\n";

} // namespace

TEST(ContentToolTest, ImportPictureWritesTheFinishedPictureOrTheLevelColourText) {
    TempFolder folder;
    const std::string source = folder.Write("001-dot.txt", kDot);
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
    EXPECT_EQ(colors->colors, picture->Pixels());
}

TEST(ContentToolTest, FailuresExitNonZeroAndNameTheFile) {
    TempFolder folder;
    const std::string broken = folder.Write("002-broken.txt", "K #000000\nKK\nK\n");
    const std::string dot = folder.Write("001-dot.txt", kDot);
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
    EXPECT_FALSE(std::filesystem::exists(folder.Path("2.json")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("s.png")));
}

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
    const std::string plain = folder.Write("plain.txt", "plain text, not enciphered\n");
    const std::string blocks = folder.Write("blocks.bin", std::string(32, 'x'));
    const std::string notAFolder = folder.Write("file", "x");
    const std::string dot = folder.Write("001-dot.txt", kDot);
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
        EXPECT_TRUE(log.Contains(c.logged))
            << c.what << ": " << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_FALSE(log.Contains("error:")) << c.what << ": no library code";
    }
}

TEST(ContentToolTest, ContactSheetWritesOnePngOfTheFolder) {
    TempFolder folder;
    folder.Write("001-dot.txt", kDot);
    folder.Write("002-dot.txt", kDot);
    folder.Write("README.md", "not a picture");
    const std::string out = folder.Path("sheets/pictures.png");
    ASSERT_EQ(ContentTool().Run({"contact-sheet", "--pictures", folder.Path(""), "--out", out}), 0);
    const eng::TexturePtr sheet = eng::PngCodec::ReadFile(out);
    ASSERT_TRUE(sheet);
    EXPECT_GT(sheet->Width(), sheet->Height()); // two boxes side by side
}
