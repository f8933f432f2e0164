#pragma once

#include "data/LocalDataManager.h"
#include "data/LocalPacketManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestEngine.h"
#include "frame/Debug.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace data_test {

/// True when a line of the game's log since the test began contains the text.
inline bool Logged(const std::string& text) {
    for (const std::string& line : Debug::logList()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

inline std::string DataPath(const std::string& name) {
    return LocalDataManager::Instance()->GetPath(name);
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A test engine with its temporary persistent data folder, and the user "abc" bound to the local
/// managers and the preferences, as the boot binds the device id.
class DataFixture : public ::testing::Test {
protected:
    static constexpr const char* USER = "abc";

    void SetUp() override {
        Debug::StartRun({});
        BindUser(USER);
    }
    void TearDown() override {
        LocalDataManager::Instance()->Reset();
        LocalPacketManager::Instance()->Reset();
        PlayerPrefsManager::Reset();
    }

    static void BindUser(const std::string& uid) {
        LocalDataManager::Instance()->SetUID(uid);
        LocalPacketManager::Instance()->SetUID(uid);
        PlayerPrefsManager::SetUID(uid);
    }

    eng::testing::TestEngine test;
};

} // namespace data_test
