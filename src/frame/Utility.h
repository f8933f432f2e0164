#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "frame/ObjectTemplate.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

/// Shared operations used across the game: text shortening and formatting, JSON for arrays, list
/// operations, shuffles, a percent roll, the device class, a counting number on a label, scene-object
/// set-up and a folder copy. Texts are UTF-8; lengths count characters, not bytes.
class Utility {
public:
    enum class E_DeviceQuality { Low = 0, Medium = 1, High = 2 };

    // Text.
    /// Fills "{0}", "{1}"… of the format with the arguments ("{{" and "}}" stand for braces).
    template <typename... Args>
    [[nodiscard]] static std::string UseStringBuilder(const std::string& strFormat_, const Args&... args_) {
        return Format(strFormat_, {ToText(args_)...});
    }
    /// `UseStringBuilder` with arguments counted at run time.
    [[nodiscard]] static std::string Format(const std::string& format, const std::vector<std::string>& args);
    /// Cuts the text where its byte count (each character's UTF-8 bytes, at most 2) would pass the limit,
    /// ending it with "..".
    [[nodiscard]] static std::string LimitByteString(const std::string& str_, int nLimitByte_);
    /// Cuts a text longer than the limit to limit - 1 characters followed by "...".
    [[nodiscard]] static std::string LimitLengthString(const std::string& str_, int nLimitLength_);
    /// The number as digits, with the current language's digit groups when asked.
    [[nodiscard]] static std::string GetAnimateNumber(long long nCount_, bool bComma_);
    /// The digit-group separator of the current language (set when the language changes; "," at first).
    static void SetGroupSeparator(std::string separator_);

    // JSON of arrays: {"Items": [...]}.
    template <typename T> [[nodiscard]] static std::string ToJson(const std::vector<T>& array_) {
        return nlohmann::json{{"Items", array_}}.dump();
    }
    /// The items of a wrapped array; empty (logged) when the text does not hold one.
    template <typename T> [[nodiscard]] static std::vector<T> FromJson(const std::string& json_) {
        try {
            return nlohmann::json::parse(json_).at("Items").get<std::vector<T>>();
        } catch (const std::exception& e) {
            eng::Log::Error("Utility", std::string("not a wrapped array: ") + e.what());
            return {};
        }
    }

    // Lists.
    template <typename T> static bool AddListNotContains(std::vector<T>& list_, const T& item_) {
        if (std::find(list_.begin(), list_.end(), item_) != list_.end()) {
            return false;
        }
        list_.push_back(item_);
        return true;
    }
    template <typename T>
    static void AddRangeListNotContains(std::vector<T>& list0_, const std::vector<T>& list1_) {
        for (const T& item : list1_) {
            AddListNotContains(list0_, item);
        }
    }
    /// Removes every occurrence of every element of the second list.
    template <typename T> static void ExceptList(std::vector<T>& list0_, const std::vector<T>& list1_) {
        std::erase_if(list0_, [&list1_](const T& item) {
            return std::find(list1_.begin(), list1_.end(), item) != list1_.end();
        });
    }
    /// Removes the first element equal to the value.
    template <typename T> static void ArrayRemove(std::vector<T>& array_, const T& obj_) {
        const auto it = std::find(array_.begin(), array_.end(), obj_);
        if (it != array_.end()) {
            array_.erase(it);
        }
    }
    template <typename Container>
    [[nodiscard]] static bool VerifyIsRange(const Container& container_, long long node_) {
        return node_ >= 0 && node_ < static_cast<long long>(container_.size());
    }

    // Random.
    /// Swaps each of the first n elements with one drawn uniformly from its place to n - 1
    /// (n < 0 = the whole list); elements from n on keep their places.
    template <typename T> static void ShuffleList(std::vector<T>& list_, int nLength_ = -1) {
        const int n = nLength_ < 0 ? static_cast<int>(list_.size()) : std::min<int>(nLength_, list_.size());
        for (int i = 0; i < n; ++i) {
            std::uniform_int_distribution<int> pick(i, n - 1);
            std::swap(list_[i], list_[pick(Random())]);
        }
    }
    /// A uniform integer from 0 to 100 inclusive.
    [[nodiscard]] static int GetProbability100();
    /// The shared random source (seedable for tests).
    [[nodiscard]] static std::mt19937& Random();
    static void SeedRandom(unsigned seed_);

    // Device.
    /// The device's unique identifier (also the player's user id).
    [[nodiscard]] static const std::string& GetDeviceID();
    static void SetDeviceQuality(const std::string& strOperatingSystem_);
    [[nodiscard]] static E_DeviceQuality GetDeviceQuality() { return _eDeviceQuality; }

    // Number animation on a label, run on the framework object so it outlives the screen that asked.
    static void AnimateNumber(eng::Text* text_, long long nStartCount_, long long nTargetCount_,
                              float nDuration_, bool bComma_ = false, std::function<void()> onComplete_ = {});
    static void AnimateNumber(eng::Text* text_, long long nStartCount_, long long nTargetCount_,
                              bool bComma_ = false, std::function<void()> onComplete_ = {}) {
        AnimateNumber(text_, nStartCount_, nTargetCount_, 0.5f, bComma_, std::move(onComplete_));
    }

    // Scene objects.
    /// A copy of the template under the parent, at local position 0 and scale 1; its root's T.
    template <typename T>
    static T* InstantiateSceneObject(const ObjectTemplate& template_, eng::Transform* parent_) {
        T* copy = template_.Instantiate<T>(parent_);
        if (copy) {
            SetTransformState(copy->transform(), parent_);
        }
        return copy;
    }
    /// Puts the transform under the parent at local position 0 and scale 1.
    static void SetTransformState(eng::Transform* transform_, eng::Transform* parent_);
    static void SetLayerObjAndChild(eng::SceneObject* go_, int layer_);
    static void SetLayerObjAndChild(eng::SceneObject* go_, const std::string& layerName_);
    /// Sets the sorting order of every sprite renderer on the object and below, inactive ones included.
    static void SetOrderInLayerObjAndChild(eng::SceneObject* go_, int orderInLayer_);

    // Files.
    /// Copies a folder tree (replacing the destination first when asked); false (logged) on failure.
    static bool CopyAllFiles(const std::filesystem::path& strFromPath_,
                             const std::filesystem::path& strDestinationPath_, bool bDelete_ = true);

    /// Field names skipped when objects are dumped to the log.
    [[nodiscard]] static bool CheckIgnoreList(const std::string& strCheck_);

private:
    template <typename T> static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else {
            std::ostringstream text;
            text << value;
            return text.str();
        }
    }
    static eng::Routine CoAnimateNumber(eng::Ref<eng::Text> text, long long start, long long target,
                                        float duration, bool comma, std::function<void()> onComplete);

    static inline E_DeviceQuality _eDeviceQuality = E_DeviceQuality::Low;
};
