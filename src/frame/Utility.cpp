/*
 * Supplies stateless helpers around a little shared state: the digit separator, one random engine
 * and the device class. Text is split into UTF-8 characters before it is cut, so a multi-byte
 * character is kept or dropped whole. The counting label runs as a routine on the framework object
 * and, when grouping is asked for, picks up a changed separator at its next write. Set the
 * separator and the device class before relying on them, since both start from defaults.
 */
#include "frame/Utility.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/platform/Platform.h"
#include "frame/NexoSDK.h"

#include <array>
#include <cstdlib>

namespace {

// Built on first call and returned by reference, so `SetGroupSeparator` writes to the very string
// that the number formatting reads.
std::string& GroupSeparator() {
    static std::string separator = ",";
    return separator;
}

// Byte length of the UTF-8 sequence that starts with this byte (a stray byte counts as one).
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

std::vector<std::string> SplitCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        // A sequence cut off by the end of the text is clamped to the bytes left, which keeps the
        // index from passing the end.
        const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::string JoinFirst(const std::vector<std::string>& characters, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < characters.size(); ++i) {
        out += characters[i];
    }
    return out;
}

} // namespace

// Scans once from left to right, with doubled braces tested before placeholders. "{{{0}}}" with
// the argument "7" gives "{" from the first pair, "7" from "{0}" and "}" from the last pair:
// "{7}".
std::string Utility::Format(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            if (close != std::string::npos) {
                const std::string index = format.substr(i + 1, close - i - 1);
                char* end = nullptr;
                const long n = std::strtol(index.c_str(), &end, 10);
                // The whole text between the braces must parse as a number within the argument
                // list. Otherwise the brace is copied as plain text, so "{5}" with two arguments
                // comes out unchanged.
                if (!index.empty() && end && *end == '\0' && n >= 0 && n < static_cast<long>(args.size())) {
                    out += args[static_cast<std::size_t>(n)];
                    // Continues after the closing brace, so braces inside an inserted argument are
                    // not expanded again.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// Characters of two or more bytes weigh 2, single bytes weigh 1. When character k passes the
// limit, the first k - 1 are kept: "abcdef" with limit 4 reaches 5 at k = 4 and becomes "abc..".
// If the first character already passes it, only ".." is left.
std::string Utility::LimitByteString(const std::string& str_, int nLimitByte_) {
    const std::vector<std::string> characters = SplitCharacters(str_);
    int sum = 0;
    for (std::size_t k = 0; k < characters.size(); ++k) {
        sum += static_cast<int>(std::min<std::size_t>(characters[k].size(), 2));
        if (sum > nLimitByte_) {
            return JoinFirst(characters, k == 0 ? 0 : k - 1) + "..";
        }
    }
    return str_;
}

// The dots come on top of the limit: "abcdefg" with limit 5 becomes "abcd...", seven characters
// long. With a limit of 1 or less, a longer text shrinks to "..." alone.
std::string Utility::LimitLengthString(const std::string& str_, int nLimitLength_) {
    const std::vector<std::string> characters = SplitCharacters(str_);
    if (static_cast<int>(characters.size()) <= nLimitLength_) {
        return str_;
    }
    return JoinFirst(characters, nLimitLength_ < 1 ? 0 : static_cast<std::size_t>(nLimitLength_ - 1)) + "...";
}

std::string Utility::GetAnimateNumber(long long nCount_, bool bComma_) {
    std::string digits = std::to_string(nCount_ < 0 ? -nCount_ : nCount_);
    if (bComma_) {
        // Works from the right so that the positions still to come are not shifted by an
        // insertion: 1234567 gets separators at 4 and then at 1, giving "1,234,567". The sign is
        // added afterwards and so does not count as a digit.
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
            digits.insert(static_cast<std::size_t>(at), GroupSeparator());
        }
    }
    return nCount_ < 0 ? "-" + digits : digits;
}

void Utility::SetGroupSeparator(std::string separator_) {
    GroupSeparator() = std::move(separator_);
}

// Seeded from the system on first use. Shuffles and rolls draw from this one engine, so after
// `SeedRandom` their results depend on the order of all draws.
std::mt19937& Utility::Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

void Utility::SeedRandom(unsigned seed_) {
    Random().seed(seed_);
}

int Utility::GetProbability100() {
    std::uniform_int_distribution<int> roll(0, 100);
    return roll(Random());
}

const std::string& Utility::GetDeviceID() {
    return eng::Platform::deviceUniqueIdentifier();
}

void Utility::SetDeviceQuality(const std::string& strOperatingSystem_) {
    // Phones report "iPhone OS 7.1" or "Android OS 7.0 / API-24 (…)"; everything else counts as high end.
    if (strOperatingSystem_.rfind("iPhone OS ", 0) == 0) {
        const char major = strOperatingSystem_.size() > 10 ? strOperatingSystem_[10] : '?';
        const int version = major >= '0' && major <= '9' ? major - '0' : -1;
        _eDeviceQuality = version <= 6 ? E_DeviceQuality::Low
                                       : (version <= 7 ? E_DeviceQuality::Medium : E_DeviceQuality::High);
        return;
    }
    const std::size_t dash = strOperatingSystem_.find('-');
    if (strOperatingSystem_.rfind("Android", 0) == 0 && dash != std::string::npos) {
        // Three characters are enough for the level, and `atoi` stops at the first non-digit:
        // "API-24 (" yields "24 ", then 24, which is High. Levels 19 to 22 are Medium and lower
        // ones Low; an Android text without a dash falls through to High.
        const int api = std::atoi(strOperatingSystem_.substr(dash + 1, 3).c_str());
        _eDeviceQuality =
            api < 19 ? E_DeviceQuality::Low : (api < 23 ? E_DeviceQuality::Medium : E_DeviceQuality::High);
        return;
    }
    _eDeviceQuality = E_DeviceQuality::High;
}

void Utility::AnimateNumber(eng::Text* text_, long long nStartCount_, long long nTargetCount_,
                            float nDuration_, bool bComma_, std::function<void()> onComplete_) {
    NexoSDK::Instance()->StartCoroutine(
        CoAnimateNumber(text_, nStartCount_, nTargetCount_, nDuration_, bComma_, std::move(onComplete_)));
}

// Parameters live in the routine's frame, so the lambda's reference to `text` holds across the
// waits. With an empty label reference the writes are skipped, but the count runs on and
// `onComplete` is still called.
eng::Routine Utility::CoAnimateNumber(eng::Ref<eng::Text> text, long long start, long long target,
                                      float duration, bool comma, std::function<void()> onComplete) {
    auto write = [&text, comma](long long count) {
        if (text) {
            text->SetText(GetAnimateNumber(count, comma));
        }
    };
    float timer = 0.0f;
    write(start);
    while (true) {
        co_await eng::NextFrame{};
        timer += eng::Time::deltaTime();
        // Leaving before the division means that a duration of 0 ends on the first frame and is
        // not divided by.
        if (timer >= duration) {
            break;
        }
        const double t = static_cast<double>(timer) / static_cast<double>(duration);
        // Linear in time and cut to a whole number: from 100 to 200 over 0.5 seconds, 0.25 seconds
        // in shows 150.
        write(static_cast<long long>(static_cast<double>(start) + static_cast<double>(target - start) * t));
    }
    // Writes the exact target, whatever the last frame's fraction was, before the callback runs.
    write(target);
    if (onComplete) {
        onComplete();
    }
}

void Utility::SetTransformState(eng::Transform* transform_, eng::Transform* parent_) {
    if (!transform_) {
        return;
    }
    // The parent is set first because the scale and position below are relative to it.
    transform_->SetParent(parent_, false);
    transform_->SetLocalScale(eng::Vector3::One());
    transform_->SetLocalPosition({0, 0, 0});
}

void Utility::SetLayerObjAndChild(eng::SceneObject* go_, int layer_) {
    if (go_) {
        go_->SetLayerRecursively(layer_);
    }
}

void Utility::SetLayerObjAndChild(eng::SceneObject* go_, const std::string& layerName_) {
    const int layer = eng::Layers::NameToLayer(layerName_);
    // A negative index means the name is unknown; the objects then keep their layers.
    if (layer < 0) {
        eng::Log::Error("Utility", "no layer named '" + layerName_ + "'");
        return;
    }
    SetLayerObjAndChild(go_, layer);
}

void Utility::SetOrderInLayerObjAndChild(eng::SceneObject* go_, int orderInLayer_) {
    if (!go_) {
        return;
    }
    for (eng::SpriteRenderer* renderer : go_->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        renderer->sortingOrder = orderInLayer_;
    }
}

bool Utility::CopyAllFiles(const std::filesystem::path& strFromPath_,
                           const std::filesystem::path& strDestinationPath_, bool bDelete_) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Removing the old folder keeps files that the source lacks from lingering. Without it, files
    // of the same name are overwritten and others stay.
    if (bDelete_ && fs::exists(strDestinationPath_, error)) {
        fs::remove_all(strDestinationPath_, error);
    }
    fs::create_directories(strDestinationPath_, error);
    if (!error) {
        fs::copy(strFromPath_, strDestinationPath_,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    }
    if (error) {
        eng::Log::Error("Utility", "copying " + strFromPath_.string() + " to " +
                                       strDestinationPath_.string() + " failed: " + error.message());
        return false;
    }
    return true;
}

bool Utility::CheckIgnoreList(const std::string& strCheck_) {
    static const std::array<std::string, 2> kIgnoreList{"seqKey", "value__"};
    return std::find(kIgnoreList.begin(), kIgnoreList.end(), strCheck_) != kIgnoreList.end();
}
