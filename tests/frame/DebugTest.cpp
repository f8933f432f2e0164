/*
 * Checks the game log from both ends: the lines kept in memory and the file written under the
 * run's Log folder, plus the errors forwarded to the crash report sink. The fixture starts a run
 * in the test's temporary folder and collects the sink's lines. Since Debug keeps its state in
 * statics, each test has to leave the sink, the run and the write flag as it found them.
 */
#include "frame/Debug.h"
#include "engine/core/Log.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

struct GroupSave {
    int nIndex = 3;
    std::vector<int> listPixel{4, 5};
    // Gives the dump its field names; the type names in the expected text come from the values.
    void DumpFields(LogDump& dump) const {
        dump.Field("nIndex", nIndex);
        dump.Field("listPixel", listPixel);
    }
};

class DebugLog : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::StartRun(test.TempDir());
        // The sink captures this fixture, so TearDown has to clear it before crashLines is
        // destroyed.
        Debug::SetCrashReportSink([this](const std::string& line) { crashLines.push_back(line); });
    }
    void TearDown() override {
        Debug::SetCrashReportSink({});
        Debug::StartRun({});
        Debug::bWrite = true;
    }
    static std::string ReadAll(const std::string& path) {
        // Binary mode keeps the \r\n line ends as written, which the format test matches.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    eng::testing::TestEngine test;
    std::vector<std::string> crashLines;
};

// The log line names the method that called Log, so the call is made from a type and method with
// known names instead of from a test body.
struct Caller {
    static void LogFromAMethod() { Debug::Log("hello"); }
};

TEST_F(DebugLog, LineFormatInFileAndMemory) {
    Caller::LogFromAMethod();
    ASSERT_FALSE(Debug::localFilePath().empty());
    const std::regex fileName(R"(.*/Log/\d{8}_\d{6}_Nexo\.txt$)");
    EXPECT_TRUE(std::regex_match(Debug::localFilePath(), fileName)) << Debug::localFilePath();
    const std::string content = ReadAll(Debug::localFilePath());
    const std::regex line(
        R"(\d{4}/\d{2}/\d{2},\d{2}:\d{2}:\d{2}\.\d{3},Caller\.LogFromAMethod\(\),hello\r\n)");
    EXPECT_TRUE(std::regex_match(content, line)) << content;
    EXPECT_EQ(Debug::logList().size(), 1u);
}

TEST_F(DebugLog, TheHundredAndFirstLineDropsTheFirstFromMemoryOnly) {
    for (int i = 0; i <= 100; ++i) {
        Debug::Log("line " + std::to_string(i));
    }
    const auto list = Debug::logList();
    ASSERT_EQ(list.size(), 100u);
    EXPECT_NE(list.front().find(",line 1"), std::string::npos);
    EXPECT_NE(list.back().find(",line 100"), std::string::npos);
    const std::string content = ReadAll(Debug::localFilePath());
    EXPECT_NE(content.find(",line 0\r\n"), std::string::npos);
}

TEST_F(DebugLog, ContextDumpsRecordsListsAndNulls) {
    const GroupSave save;
    const GroupSave* absent = nullptr;
    // One argument of each kind: a record that dumps its fields, a null pointer, reported by its
    // position (1, counted from 0), and a plain int, written as type and value.
    Debug::Log("ctx", save, absent, 7);
    const std::string line = Debug::logList().back();
    const std::string expected =
        ",ctx,\"GroupSave\n{\n    (int)nIndex=3\n    (List<int>)listPixel (Count:2)\n    {\n"
        "        (int)[0]=4\n        (int)[1]=5\n    }\n}\nparameter[1] is null\nint=7\n\"";
    EXPECT_NE(line.find(expected), std::string::npos) << line;
}

TEST_F(DebugLog, ErrorsReachTheCrashSinkAndWriteFlagSilencesOnlyPlainLines) {
    // With the flag off, Log and LogWarning leave nothing in memory, while LogError and
    // LogException are still kept and forwarded. That makes two entries in each list.
    Debug::bWrite = false;
    Debug::Log("quiet");
    Debug::LogWarning("quiet too");
    Debug::LogError("loud");
    Debug::LogException(std::runtime_error("bad thing"));
    const auto list = Debug::logList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0].find(",loud"), std::string::npos);
    EXPECT_NE(list[1].find("bad thing"), std::string::npos);
    ASSERT_EQ(crashLines.size(), 2u);
    EXPECT_EQ(crashLines[0], "RecordCustomException::loud");
    EXPECT_NE(crashLines[1].find("RecordCustomException::std::runtime_error: bad thing"), std::string::npos);
}

TEST_F(DebugLog, WithoutAFileTheRunGoesOnInMemory) {
    // A plain file takes the name Log, so the folder cannot be created there. The path then stays
    // empty and lines go to memory only.
    std::ofstream(test.TempDir() / "Log") << "a file where the folder should be";
    Debug::StartRun(test.TempDir());
    Debug::Log("first");
    Debug::Log("second");
    EXPECT_TRUE(Debug::localFilePath().empty());
    EXPECT_EQ(Debug::logList().size(), 2u);
}

TEST_F(DebugLog, OnlyTheNewestThirtyRunFilesAreKept) {
    const std::filesystem::path folder = test.TempDir() / "Log";
    std::filesystem::create_directories(folder);
    // Earlier runs, named by their start times (all before this one), and a file that is not a run's.
    for (int second = 10; second < 45; ++second) {
        std::ofstream(folder / ("20200101_1200" + std::to_string(second) + "_Nexo.txt"));
    }
    std::ofstream(folder / "crash_reports.txt");
    // Logging the first line is what opens this run's file and removes old ones. With the 35 made
    // above there are 36 run files; the limit of 30 drops the six from seconds 10 to 15, so second
    // 16 is the oldest left.
    Debug::Log("a new run");
    std::vector<std::string> runs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().ends_with("_Nexo.txt")) {
            runs.push_back(entry.path().filename().string());
        }
    }
    // The names begin with date and time, so sorting them as text also sorts them by age.
    std::sort(runs.begin(), runs.end());
    ASSERT_EQ(runs.size(), Debug::MAX_RUN_FILE);
    EXPECT_EQ(folder / runs.back(), std::filesystem::path(Debug::localFilePath())) << "this run's is kept";
    EXPECT_EQ(runs.front(), "20200101_120016_Nexo.txt") << "the six oldest went";
    EXPECT_TRUE(std::filesystem::exists(folder / "crash_reports.txt"));
}

// The caller's name is cut from a compiler's function signature: return type, template arguments,
// parameters, anonymous namespaces and lambda parts all go, leaving Type.Method() or, for a free
// function, just its name.
TEST(DebugCaller, NamesTypeAndMethod) {
    struct Case {
        const char* signature;
        const char* expected;
    };
    for (const Case c :
         {Case{"void PixelManager::MakeGroup(int)", "PixelManager.MakeGroup()"},
          Case{"static T* Singleton<T>::Instance() [with T = UserInfo]", "Singleton.Instance()"},
          Case{"Game::Start()::<lambda()>", "Game.Start()"}, Case{"int main()", "main()"},
          // clang's spellings of an anonymous namespace and of a lambda
          Case{"static void (anonymous namespace)::Caller::Log()", "Caller.Log()"},
          Case{"auto Game::Start()::(anonymous class)::operator()() const", "Game.Start()"}}) {
        EXPECT_EQ(Debug::CallerName(c.signature), c.expected) << c.signature;
    }
}

TEST_F(DebugLog, EngineLinesGoThroughTheGameLog) {
    Debug::CaptureEngineLog();
    eng::Log::Error("eng.Test", "engine trouble");
    // The engine's sink is global, so it is cleared before the checks, and later engine lines no
    // longer go to this log. The engine's tag stands where a caller's name would: eng.Test() in
    // the log line, eng.Test: in the crash line.
    eng::Log::SetSink({});
    ASSERT_FALSE(Debug::logList().empty());
    EXPECT_NE(Debug::logList().back().find("eng.Test(),engine trouble"), std::string::npos);
    EXPECT_EQ(crashLines.back(), "RecordCustomException::eng.Test: engine trouble");
}

} // namespace
