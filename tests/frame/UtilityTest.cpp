/*
 * Covers a set of static helpers for text, lists, random numbers, device quality, animated counts
 * and folder copies. Most cases call a helper and compare its result directly; only the animated
 * count needs an engine whose frames are stepped. The group separator, the random seed and the
 * device quality are kept between calls, so a test that depends on one of them sets it first or
 * puts it back.
 */
#include "frame/Utility.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

TEST(UtilityText, ShorteningCountsCharactersAndCappedBytes) {
    struct Case {
        const char* text;
        int limit;
        const char* bytes;
        const char* length;
    };
    // The two limits differ on Hangul, where a character takes three bytes in UTF-8. Four
    // characters fit a length limit of 4, but a byte limit of 4 or 5 leaves room for one whole
    // character before the dots. A text that is cut keeps one unit less than the limit, so
    // "abcdef" at 3 keeps "ab"; the dots come on top and may exceed the limit.
    for (const Case c : {Case{"abcdef", 3, "ab..", "ab..."}, Case{"abcdef", 6, "abcdef", "abcdef"},
                         Case{"abcdef", 4, "abc..", "abc..."}, Case{"한글이름", 4, "한..", "한글이름"},
                         Case{"한글이름", 5, "한..", "한글이름"}, Case{"x", 0, "..", "..."}}) {
        EXPECT_EQ(Utility::LimitByteString(c.text, c.limit), c.bytes) << c.text << " " << c.limit;
        EXPECT_EQ(Utility::LimitLengthString(c.text, c.limit), c.length) << c.text << " " << c.limit;
    }
}

TEST(UtilityText, FormatsNumbersAndPlaceholders) {
    EXPECT_EQ(Utility::GetAnimateNumber(1234567, true), "1,234,567");
    EXPECT_EQ(Utility::GetAnimateNumber(-1234, true), "-1,234");
    EXPECT_EQ(Utility::GetAnimateNumber(999, true), "999");
    EXPECT_EQ(Utility::GetAnimateNumber(1234567, false), "1234567");
    Utility::SetGroupSeparator(".");
    EXPECT_EQ(Utility::GetAnimateNumber(1234567, true), "1.234.567");
    // The separator is shared by later calls, so the comma is put back.
    Utility::SetGroupSeparator(",");
    // Placeholders are filled by index, doubled braces become single ones, and {2} has no argument
    // and stays as written.
    EXPECT_EQ(Utility::UseStringBuilder("{1}-{0} {{x}} {2}", 7, std::string("a")), "a-7 {x} {2}");
}

TEST(UtilityLists, OperationsKeepOrderAndOccurrences) {
    std::vector<int> list{1, 2, 2, 3};
    EXPECT_FALSE(Utility::AddListNotContains(list, 2));
    EXPECT_TRUE(Utility::AddListNotContains(list, 4));
    // The first 5 is appended, which makes the second one a duplicate; 1 was there from the start.
    Utility::AddRangeListNotContains(list, {5, 5, 1});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 2, 3, 4, 5}));
    Utility::ArrayRemove(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5})) << "only the first occurrence";
    list.push_back(3);
    Utility::ExceptList(list, {3, 5});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 4})) << "every occurrence";
    // Three items are left, so 2 is the last valid index.
    EXPECT_TRUE(Utility::VerifyIsRange(list, 2));
    EXPECT_FALSE(Utility::VerifyIsRange(list, 3));
    EXPECT_FALSE(Utility::VerifyIsRange(list, -1));
    EXPECT_EQ(Utility::FromJson<int>(Utility::ToJson(list)), list);
    EXPECT_TRUE(Utility::FromJson<int>("{broken").empty());
}

TEST(UtilityRandom, ShuffleTouchesOnlyTheFirstNAndRollReachesBothEnds) {
    // A fixed seed makes a failure repeatable.
    Utility::SeedRandom(42);
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    // With a count of 1 the only position taking part can swap with nothing but itself.
    Utility::ShuffleList(list, 1);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (int round = 0; round < 20; ++round) {
        Utility::ShuffleList(list, 4);
        EXPECT_EQ(std::vector<int>(list.begin() + 4, list.end()), (std::vector<int>{4, 5, 6, 7}));
        // A set ignores order, so this checks that the same four values stay in front, however
        // they are arranged.
        EXPECT_EQ(std::set<int>(list.begin(), list.begin() + 4), (std::set<int>{0, 1, 2, 3}));
    }
    bool sawZero = false;
    bool sawHundred = false;
    // Both ends count, which makes 101 possible values. With an even spread each end turns up
    // about 50 times in 5000 rolls, and the loop stops early once both were seen.
    for (int i = 0; i < 5000 && !(sawZero && sawHundred); ++i) {
        const int roll = Utility::GetProbability100();
        ASSERT_GE(roll, 0);
        ASSERT_LE(roll, 100);
        sawZero |= roll == 0;
        sawHundred |= roll == 100;
    }
    EXPECT_TRUE(sawZero && sawHundred);
}

TEST(UtilityDevice, QualityFromOperatingSystem) {
    struct Case {
        const char* os;
        Utility::E_DeviceQuality quality;
    };
    using Q = Utility::E_DeviceQuality;
    // A system that is neither iPhone nor Android gets the high quality.
    for (const Case c :
         {Case{"iPhone OS 6.1", Q::Low}, Case{"iPhone OS 7.0", Q::Medium}, Case{"iPhone OS 9.3", Q::High},
          Case{"Android OS 4.3 / API-18 (x)", Q::Low}, Case{"Android OS 5.0 / API-21 (x)", Q::Medium},
          Case{"Android OS 7.0 / API-24 (x)", Q::High}, Case{"Linux 6.1 x86_64", Q::High}}) {
        Utility::SetDeviceQuality(c.os);
        EXPECT_EQ(Utility::GetDeviceQuality(), c.quality) << c.os;
    }
}

TEST(UtilityNumbers, AnimatedCountOutlivesItsScreenAndEndsOnTarget) {
    eng::testing::TestEngine test; // 60 frames per second
    auto* label = eng::SceneObject::Create("label")->AddComponent<eng::Text>();
    int completed = 0;
    Utility::AnimateNumber(label, 0, 1000, 0.5f, true, [&completed] { ++completed; });
    // The start value is written at once, before any frame has run.
    EXPECT_EQ(label->text(), "0");
    // Half a second is 30 frames, so 15 frames are half the way, and a linear count from 0 to 1000
    // shows 500.
    test.StepFrames(15);
    EXPECT_EQ(label->text(), "500");
    label->gameObject()->SetActive(false); // the count runs on the framework object
    test.StepFrames(15);
    EXPECT_EQ(label->text(), "1,000");
    EXPECT_EQ(completed, 1);

    // Start and target are equal, and the label is destroyed before a frame has run. The 40 frames
    // below are more than the 30 that the duration takes.
    Utility::AnimateNumber(label, 7, 7, 0.5f, false, [&completed] { ++completed; });
    eng::Destroy(label->gameObject());
    test.StepFrames(40);
    EXPECT_EQ(completed, 2) << "a label that went away is skipped, the completion still runs";
}

TEST(UtilityFiles, CopiesAFolderTreeReplacingTheOld) {
    eng::testing::TestEngine test;
    const auto from = test.TempDir() / "from";
    const auto to = test.TempDir() / "to";
    std::filesystem::create_directories(from / "a" / "b");
    std::ofstream(from / "a" / "b" / "x.txt") << "x";
    std::filesystem::create_directories(to);
    // Exists only in the target; its absence afterwards shows that the folder is replaced, not
    // merged.
    std::ofstream(to / "stale.txt") << "old";
    EXPECT_TRUE(Utility::CopyAllFiles(from, to));
    EXPECT_TRUE(std::filesystem::exists(to / "a" / "b" / "x.txt"));
    EXPECT_FALSE(std::filesystem::exists(to / "stale.txt"));
    EXPECT_FALSE(Utility::CopyAllFiles(test.TempDir() / "missing", to));
}

} // namespace
