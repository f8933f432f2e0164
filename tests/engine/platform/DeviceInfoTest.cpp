#include "engine/platform/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace eng {
namespace {

std::string StoredId(const std::filesystem::path& folder) {
    std::ifstream in(folder / DeviceInfo::kDeviceIdFile);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(DeviceInfo, DeviceIdIsAUuidV4MadeOnceAndKept) {
    test::TempFolder folder;
    const Environment environment = Environment::FromVariables({{"LANG", "ko_KR.UTF-8"}});
    const DeviceInfo first = DeviceInfo::Detect(environment, folder.Path());
    const std::string& id = first.DeviceId();
    ASSERT_TRUE(DeviceInfo::IsUuid(id)) << id;
    EXPECT_EQ(id[14], '4');                                         // version
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos); // variant
    EXPECT_EQ(StoredId(folder.Path()), id);

    EXPECT_EQ(DeviceInfo::Detect(environment, folder.Path()).DeviceId(), id);
    EXPECT_NE(DeviceInfo::NewUuid(), DeviceInfo::NewUuid());
    EXPECT_EQ(first.Language(), SystemLanguage::Korean);
}

TEST(DeviceInfo, UnreadableStoredIdIsReplaced) {
    test::TempFolder folder;
    std::ofstream(folder.Path() / DeviceInfo::kDeviceIdFile) << "not-a-uuid\n";
    LogCapture log;
    const std::string id = DeviceInfo::LoadOrCreateDeviceId(folder.Path());
    EXPECT_TRUE(DeviceInfo::IsUuid(id));
    EXPECT_EQ(StoredId(folder.Path()), id);
    EXPECT_TRUE(log.Contains("not readable"));
}

TEST(DeviceInfo, IdStillMadeWhenItCannotBeStored) {
    test::TempFolder folder;
    LogCapture log;
    const std::string id = DeviceInfo::LoadOrCreateDeviceId(folder.Path() / "missing/folder");
    EXPECT_TRUE(DeviceInfo::IsUuid(id));
    EXPECT_TRUE(log.Contains("lasts only this run"));
}

TEST(DeviceInfo, IsUuidAcceptsOnlyTheCanonicalForm) {
    EXPECT_TRUE(DeviceInfo::IsUuid("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_FALSE(DeviceInfo::IsUuid("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_FALSE(DeviceInfo::IsUuid("0f8fad5bd-9cb-469f-a165-70867728950e"));
    EXPECT_FALSE(DeviceInfo::IsUuid("0f8fad5b-d9cb-469f-a165-70867728950"));
    EXPECT_FALSE(DeviceInfo::IsUuid("0f8fad5b-d9cb-469f-a165-70867728950g"));
}

TEST(DeviceInfo, OverridesReplaceDetectedFacts) {
    test::TempFolder folder;
    DeviceInfo info = DeviceInfo::Detect(Environment::FromVariables({{"LANG", "en_US"}}), folder.Path());
    info.OverrideDeviceId("player-two");
    EXPECT_EQ(info.DeviceId(), "player-two");
    info.OverrideLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(info.Language(), SystemLanguage::ChineseTraditional);
}

TEST(DeviceInfo, OperatingSystemTextNamesSystemReleaseAndMachine) {
    const std::string text = DeviceInfo::OperatingSystemText();
    EXPECT_TRUE(text.starts_with("Linux ")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 2) << text;
}

} // namespace
} // namespace eng
