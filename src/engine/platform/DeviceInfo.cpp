/*
 * Gathers the device id, language and operating system text. The id is kept in two files, each
 * holding the id and a checksum. LoadOrCreateDeviceId reads both before writing either, takes the
 * first whole copy or makes a new id, then has Store bring both files into line. An unreadable
 * file is never overwritten, and a damaged one is set aside before its replacement is written.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/platform/LocaleLanguage.h"
#include "engine/storage/LocalFile.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <span>

namespace eng {

namespace {

constexpr const char* kDeviceInfoModule = "eng.DeviceInfo";
// A full record takes 46 bytes: 36 for the id, a space, 8 check digits and a line break.
constexpr std::size_t kMaxFileBytes = 256;
constexpr const char* kSetAsideTag = "broken";

// FNV-1a, 32 bits: enough to tell a changed character from the id that was written.
std::string CheckOf(std::string_view id) {
    std::uint32_t hash = 2166136261u;
    for (const char c : id) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    // Eight digits and the terminator; %08x keeps leading zeros, so the check has a fixed length.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

std::string FileTextOf(const std::string& id) {
    return id + " " + CheckOf(id) + "\n";
}

// One stored copy of the identifier as read.
struct StoredCopy {
    std::filesystem::path path;
    // After ReadCopy, Read means the id passed its tests; content that was read but failed them is
    // marked Damaged.
    LocalFile::ReadStatus status = LocalFile::ReadStatus::Missing;
    std::string id;      // when whole
    bool current = true; // written in today's form (an earlier version wrote the id alone)
    std::string error;
};

StoredCopy ReadCopy(const std::filesystem::path& path) {
    StoredCopy copy;
    copy.path = path;
    std::vector<std::uint8_t> bytes;
    copy.status = LocalFile::Read(path, kMaxFileBytes, bytes, copy.error);
    if (copy.status != LocalFile::ReadStatus::Read) {
        return copy;
    }
    std::string text(bytes.begin(), bytes.end());
    if (text.ends_with('\n')) {
        text.pop_back();
    }
    // Without a space, find gives npos and the whole text is taken as the id.
    const std::string id = text.substr(0, text.find(' '));
    // The size test must come first: with no space, id.size() + 1 lies past the end and substr
    // would throw.
    const bool checked = text.size() > id.size() && text.substr(id.size() + 1) == CheckOf(id);
    copy.current = text.size() > id.size();
    // An id standing alone passes on its form only. Once a space follows it, the check must match,
    // so a record cut off after the space is damaged.
    if (DeviceInfo::IsUuid(id) && (checked || !copy.current)) {
        copy.id = id;
    } else {
        copy.status = LocalFile::ReadStatus::Damaged;
        copy.error = "not a device id, or its check does not match";
    }
    return copy;
}

bool IsWhole(const StoredCopy& copy) {
    return copy.status == LocalFile::ReadStatus::Read;
}

// Makes the copy hold `id` unless it already does or cannot be read; a damaged copy is set aside first.
bool Store(const StoredCopy& copy, const std::string& id) {
    if (copy.status == LocalFile::ReadStatus::Unreadable) {
        Log::Warning(kDeviceInfoModule, "the device id copy " + copy.path.string() + " cannot be read (" +
                                            copy.error + "); left as it is");
        // Counts as stored. LoadOrCreateDeviceId gets here with an unreadable copy only when the
        // other one is whole.
        return true;
    }
    if (IsWhole(copy) && copy.id == id && copy.current) {
        return true;
    }
    std::string error;
    // A whole copy with a different id is set aside too. A missing copy, or one with the same id
    // in the older form, goes straight to the write.
    if (copy.status == LocalFile::ReadStatus::Damaged || (IsWhole(copy) && copy.id != id)) {
        const std::optional<std::filesystem::path> aside =
            LocalFile::SetAside(copy.path, kSetAsideTag, error);
        if (!aside) {
            Log::Error(kDeviceInfoModule, error);
            // The file keeps its old content, since writing now would destroy what could not be
            // set aside.
            return false;
        }
        Log::Warning(kDeviceInfoModule, "the device id copy " + copy.path.string() + " is damaged (" +
                                            copy.error + "); set aside as " + aside->string());
    }
    const std::string text = FileTextOf(id);
    const std::filesystem::path temporary = copy.path.string() + ".tmp";
    if (!LocalFile::Replace(copy.path,
                            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                            temporary, error)) {
        Log::Error(kDeviceInfoModule, "cannot store the device id: " + error);
        return false;
    }
    return true;
}

} // namespace

DeviceInfo DeviceInfo::Detect(const Environment& environment,
                              const std::filesystem::path& persistentDataPath) {
    DeviceInfo info;
    // The problem text is filled only when no id is returned; a failure to store the id is just
    // logged.
    info._deviceId = LoadOrCreateDeviceId(persistentDataPath, info._deviceIdProblem).value_or("");
    info._language = LocaleLanguage::FromEnvironment(environment);
    info._operatingSystem = OperatingSystemText();
    return info;
}

std::optional<std::string> DeviceInfo::LoadOrCreateDeviceId(const std::filesystem::path& folder,
                                                            std::string& problem) {
    problem.clear();
    const StoredCopy copies[] = {ReadCopy(folder / kDeviceIdFile), ReadCopy(folder / kDeviceIdBackupFile)};
    // The search runs in array order, so if both copies are whole but differ, the id in
    // kDeviceIdFile wins.
    const auto whole = std::find_if(std::begin(copies), std::end(copies), IsWhole);
    std::string deviceId;
    if (whole != std::end(copies)) {
        deviceId = whole->id;
    } else {
        // A copy that cannot be read may hold the id the player's progress is kept under: never replace it.
        for (const StoredCopy& copy : copies) {
            if (copy.status == LocalFile::ReadStatus::Unreadable) {
                problem = "cannot read the device id " + copy.path.string() + ": " + copy.error;
                Log::Error(kDeviceInfoModule, problem);
                return std::nullopt;
            }
        }
        if (copies[0].status == LocalFile::ReadStatus::Damaged ||
            copies[1].status == LocalFile::ReadStatus::Damaged) {
            Log::Error(kDeviceInfoModule,
                       "no copy of the stored device id is whole; making a new one (the damaged copies "
                       "are kept beside them)");
        }
        // Reached when each copy is missing or damaged, as on a first run with neither file
        // present.
        deviceId = NewUuid();
    }
    bool stored = false;
    for (const StoredCopy& copy : copies) {
        // Store stands left of || so that it runs for both copies; the other way round, success
        // with the first would skip the second.
        stored = Store(copy, deviceId) || stored;
    }
    if (!stored) {
        Log::Error(kDeviceInfoModule,
                   "cannot store the device id in " + folder.string() + "; it lasts only this run");
    }
    return deviceId;
}

std::string DeviceInfo::NewUuid() {
    std::random_device random;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // Each word fills four bytes, lowest first: 0x11223344 becomes 44 33 22 11.
        const std::uint32_t word = random();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    // The high half of the byte is replaced and the low half stays random: 0xab becomes 0x4b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    constexpr const char* kHex = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at characters 8, 13, 18 and 23, where IsUuid
        // expects them.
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
        // Lowercase only, as NewUuid writes it; an id with capitals is refused. The version and
        // variant digits are not examined.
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
    // Joins system, release and machine, giving text such as "Linux 6.1.0 x86_64".
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

} // namespace eng
