/*
 * Builds bundle sets in memory and checks that their dependency lists, written text and parsed
 * copies agree. SampleSet supplies one set with forward references and a cycle; the round-trip,
 * dependency and archive tests start from it, while the parser and builder tests make their own
 * input. Refusals show up as a false or empty result plus a log message, so those tests hold a
 * LogCapture while they make the call. The last test carries the text through a real zip archive
 * and is skipped when the zip tool cannot run.
 */
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/bundle/ZipTool.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace eng {
namespace {

using Names = std::vector<std::string>;

// Being a non-void function, this can use EXPECT_ but not ASSERT_, which returns without a value.
BundleManifest SampleSet() {
    // picture needs palette and config; palette needs config; a and b need each other.
    BundleManifest manifest;
    EXPECT_TRUE(manifest.AddBundle("config", {}));
    // Names palette before palette is added, so AddBundle has to accept a dependency that is not
    // listed yet.
    EXPECT_TRUE(manifest.AddBundle("picture", {"palette", "config"}));
    EXPECT_TRUE(manifest.AddBundle("palette", {"config"}));
    EXPECT_TRUE(manifest.AddBundle("a", {"b"}));
    EXPECT_TRUE(manifest.AddBundle("b", {"a", "config"}));
    return manifest;
}

TEST(BundleManifest, WrittenTextParsesBackToTheSameSet) {
    const std::string text = SampleSet().Write();
    // Bundles and their dependencies come out in the order they were added, not sorted: picture
    // stands before palette, and palette before config under it.
    EXPECT_EQ(text, "glintra-bundle-manifest 1\n"
                    "bundle: config\n"
                    "bundle: picture\n"
                    "  - palette\n"
                    "  - config\n"
                    "bundle: palette\n"
                    "  - config\n"
                    "bundle: a\n"
                    "  - b\n"
                    "bundle: b\n"
                    "  - a\n"
                    "  - config\n");
    const auto parsed = BundleManifest::Parse(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->AllBundles(), (Names{"config", "picture", "palette", "a", "b"}));
    EXPECT_EQ(parsed->GetDirectDependencies("picture"), (Names{"palette", "config"}));
    EXPECT_EQ(parsed->GetDirectDependencies("config"), Names{});
    // Writing the parsed copy again must give the same text, which fails if parsing loses or
    // reorders an entry.
    EXPECT_EQ(parsed->Write(), text);
}

TEST(BundleManifest, AllDependenciesAreTransitiveOnceEachAndSurviveCycles) {
    const BundleManifest manifest = SampleSet();
    // config is reached twice, directly and through palette, but is listed once.
    EXPECT_EQ(manifest.GetAllDependencies("picture"), (Names{"palette", "config"}));
    // The walk goes from a to b and from b back to a. It must stop there and leave the starting
    // bundle out of its own list, which gives b, then config.
    EXPECT_EQ(manifest.GetAllDependencies("a"), (Names{"b", "config"}));
    EXPECT_EQ(manifest.GetAllDependencies("b"), (Names{"a", "config"}));
    EXPECT_EQ(manifest.GetAllDependencies("config"), Names{});
    LogCapture log;
    // An unknown bundle gives the same empty list as config, which has no dependencies; the log
    // message is what tells the two apart.
    EXPECT_EQ(manifest.GetAllDependencies("shop"), Names{});
    EXPECT_EQ(manifest.GetDirectDependencies("shop"), Names{});
    EXPECT_TRUE(log.Contains("no bundle \"shop\""));
}

TEST(BundleManifest, ParserToleratesCommentsBlankLinesAndCrLf) {
    // Also covers a comment ahead of the header, a dependency without indentation and "bundle:"
    // without a space. The '\r' has to be dropped from each line, or the names compared below
    // would end in it.
    const auto parsed = BundleManifest::Parse("# made by the content pipeline\r\n\r\n"
                                              "glintra-bundle-manifest 1\r\n"
                                              "bundle: level\r\n"
                                              "- config\r\n"
                                              "\r\n"
                                              "bundle:config\r\n");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->AllBundles(), (Names{"level", "config"}));
    EXPECT_EQ(parsed->GetDirectDependencies("level"), Names{"config"});
}

TEST(BundleManifest, BadTextsAreRejectedWithTheirLine) {
    // Each text is paired with a part of the message it must log. Line numbers count from 1 and
    // include the header. The unknown dependency has no line number: a bundle may be listed after
    // its first use, so a missing one is known only once the whole text is read.
    const std::pair<const char*, const char*> cases[] = {
        {"", "the text is empty"},
        {"bundle: config\n", "line 1: expected the header"},
        {"glintra-bundle-manifest 2\nbundle: a\n", "line 1: expected the header"},
        {"glintra-bundle-manifest 1\n  - config\n", "line 2: a dependency before any bundle"},
        {"glintra-bundle-manifest 1\nbundle: a\nbundle: a\n", "line 3: bundle \"a\" is invalid or repeated"},
        {"glintra-bundle-manifest 1\nbundle: ../etc\n", "line 2: bundle \"../etc\""},
        {"glintra-bundle-manifest 1\nbundle: two words\n", "line 2: bundle \"two words\""},
        {"glintra-bundle-manifest 1\nbundle:\n", "line 2: bundle \"\""},
        {"glintra-bundle-manifest 1\nbundle: a\n  - a\n", "line 3: dependency \"a\" of a"},
        {"glintra-bundle-manifest 1\nbundle: a\n  - b\n  - b\nbundle: b\n", "line 4: dependency \"b\" of a"},
        {"glintra-bundle-manifest 1\nbundle: a\n  - missing\n", "unknown dependency a -> missing"},
        {"glintra-bundle-manifest 1\nbundles: a\n", "line 2: unexpected line"},
    };
    for (const auto& [text, message] : cases) {
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        EXPECT_FALSE(BundleManifest::Parse(text).has_value()) << text;
        EXPECT_TRUE(log.Contains(message))
            << text << "\nlogged: " << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
}

TEST(BundleManifest, BuilderRefusesWhatTheParserWouldReject) {
    BundleManifest manifest;
    LogCapture log;
    EXPECT_TRUE(manifest.AddBundle("level", {"config"}));
    EXPECT_FALSE(manifest.AddBundle("level", {}));
    EXPECT_FALSE(manifest.AddBundle("self", {"self"}));
    EXPECT_FALSE(manifest.AddBundle("twice", {"config", "config"}));
    EXPECT_FALSE(manifest.AddBundle("a/b", {}));
    // Write gives an empty text while a dependency is unlisted. AddBundle cannot refuse it
    // earlier, because config may still follow, as it does below.
    EXPECT_EQ(manifest.Write(), ""); // config is not listed yet
    EXPECT_TRUE(log.Contains("unknown dependency level -> config"));
    EXPECT_TRUE(manifest.AddBundle("config", {}));
    // Also shows that the refused calls left nothing behind: a stored "self" or "twice" entry
    // would make the parser reject this text.
    EXPECT_TRUE(BundleManifest::Parse(manifest.Write()).has_value());
}

TEST(BundleManifest, ReadFromTheManifestBundle) {
    if (!test::HasZipTool()) {
        GTEST_SKIP() << "the zip tool is not installed";
    }
    test::TempFolder folder;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before zip reads it.
    std::ofstream(folder.Path() / "assetbundlemanifest") << SampleSet().Write();
    std::ofstream(folder.Path() / "broken") << "glintra-bundle-manifest 1\nbundle: a\n  - b\n";
    ASSERT_TRUE(test::Zip(folder.Path(), folder.Path() / "Android", {"assetbundlemanifest"}));
    ASSERT_TRUE(test::Zip(folder.Path(), folder.Path() / "Other", {"broken"}));

    const auto bundle = ContentBundle::LoadFromFile(folder.Path() / "Android");
    ASSERT_NE(bundle, nullptr);
    const auto manifest = BundleManifest::FromBundle(*bundle);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->AllBundles(), SampleSet().AllBundles());

    const auto other = ContentBundle::LoadFromFile(folder.Path() / "Other");
    ASSERT_NE(other, nullptr);
    LogCapture log;
    EXPECT_FALSE(BundleManifest::FromBundle(*other).has_value());
    // The manifest is looked up by asset name inside the archive, so this one fails for lacking
    // that asset, and its faulty text is not what gets reported.
    EXPECT_TRUE(log.Contains("has no asset \"assetbundlemanifest\""));
}

} // namespace
} // namespace eng
