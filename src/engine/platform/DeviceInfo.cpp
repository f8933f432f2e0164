#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/platform/LocaleLanguage.h"

#include <sys/utsname.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

namespace eng {

namespace {

constexpr const char* kModule = "eng.DeviceInfo";

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Written beside the target and renamed over it, so a crash never leaves half an identifier.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text << '\n';
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

DeviceInfo DeviceInfo::Detect(const Environment& environment,
                              const std::filesystem::path& persistentDataPath) {
    DeviceInfo info;
    info._deviceId = LoadOrCreateDeviceId(persistentDataPath);
    info._language = LocaleLanguage::FromEnvironment(environment);
    info._operatingSystem = OperatingSystemText();
    return info;
}

std::string DeviceInfo::LoadOrCreateDeviceId(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kDeviceIdFile;
    std::string stored = ReadFirstLine(path);
    if (IsUuid(stored)) {
        return stored;
    }
    if (std::filesystem::exists(path)) {
        Log::Warning(kModule, "the stored device id is not readable; making a new one");
    }
    std::string deviceId = NewUuid();
    if (!WriteAtomically(path, deviceId)) {
        Log::Error(kModule, "cannot store the device id in " + path.string() + "; it lasts only this run");
    }
    return deviceId;
}

std::string DeviceInfo::NewUuid() {
    std::random_device random;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = random();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    constexpr const char* kHex = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

bool DeviceInfo::IsUuid(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (dash ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}

std::string DeviceInfo::OperatingSystemText() {
    utsname name{};
    if (uname(&name) != 0) {
        return "Unknown";
    }
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

} // namespace eng
