#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

/// A type that can be one local record: a UTC time point, or a type that names itself with
/// `RECORD_TYPE` and lists its fields in `RecordFields` (see RecordCodec).
template <typename T>
concept LocalRecord = std::same_as<T, std::chrono::system_clock::time_point> || requires {
    T::RECORD_TYPE;
};

/// The encoding of the local record files: one self-describing CBOR value (nlohmann-json) per record.
/// A record is a map {"$type": its type name, then every field by name}; a nested record is such a map
/// too and a list is an array, so a file names its type and fields and ends where its value ends.
///
/// A record type declares its short name (also its default file name) and its fields:
///     static constexpr const char* RECORD_TYPE = "TimerItem";
///     template <typename Self, typename Fields> static void RecordFields(Self& self_, Fields& fields_) {
///         fields_("id", self_.id);
///         fields_("remainSeconds", self_.remainSeconds);
///     }
/// A template also declares `static std::string RecordTypeName()`, its full name with its arguments,
/// which is what a file stores and a read checks. Fields are bools, integers, floats, texts, UTC time
/// points, nested records and std::vectors of any of these. A UTC time point is the record "DateTime".
///
/// Reading checks the type name of every record in the value and the kind of every field; a field the
/// value does not hold keeps its default, a member the type does not know is ignored.
class RecordCodec {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Bytes = std::vector<std::uint8_t>;

    /// The map key that holds a record's type name.
    static constexpr const char* TYPE_KEY = "$type";
    /// Type name of a UTC time point.
    static constexpr const char* DATE_TIME = "DateTime";

    /// The record as bytes.
    template <LocalRecord T> [[nodiscard]] static Bytes Encode(const T& record_) {
        return ToBytes(ToValue(record_));
    }

    /// Deepest nesting of arrays and maps a record file may hold (records nest a few levels at most).
    static constexpr std::size_t MAX_DEPTH = 32;

    /// Reads one record of type T from the bytes; false with the reason in `strError_` when the bytes
    /// are not one well-formed value, nest deeper than MAX_DEPTH, hold another type, a field of the wrong
    /// kind or a time the clock cannot hold (`record_` is then left unchanged). Never throws.
    template <LocalRecord T>
    [[nodiscard]] static bool Decode(const Bytes& bytes_, T& record_, std::string& strError_) {
        try {
            const std::optional<nlohmann::json> value = FromBytes(bytes_, strError_);
            T decoded{};
            if (!value || !FromValue(*value, decoded, strError_, TypeName<T>())) {
                return false;
            }
            record_ = std::move(decoded);
            return true;
        } catch (const std::exception& e) {
            strError_ = std::string("the reader failed: ") + e.what();
            return false;
        }
    }

    /// The full type name a file of T stores ("TimerItem", "SerializableList`1[TimerItem]", "Int32"…).
    template <typename T> [[nodiscard]] static std::string TypeName() {
        if constexpr (std::is_same_v<T, TimePoint>) {
            return DATE_TIME;
        } else if constexpr (requires { T::RecordTypeName(); }) {
            return T::RecordTypeName();
        } else if constexpr (requires { T::RECORD_TYPE; }) {
            return T::RECORD_TYPE;
        } else if constexpr (IsVector<T>::value) {
            return "List`1[" + TypeName<typename T::value_type>() + "]";
        } else if constexpr (std::is_same_v<T, bool>) {
            return "Boolean";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return "String";
        } else if constexpr (std::is_floating_point_v<T>) {
            return sizeof(T) == 4 ? "Single" : "Double";
        } else {
            static_assert(std::is_integral_v<T>, "not a record field type");
            return (std::is_signed_v<T> ? "Int" : "UInt") + std::to_string(8 * sizeof(T));
        }
    }

    /// The short type name of a record: its default file name ("TimerItem", "SerializableList`1").
    template <LocalRecord T> [[nodiscard]] static std::string ShortName() {
        if constexpr (std::is_same_v<T, TimePoint>) {
            return DATE_TIME;
        } else {
            return T::RECORD_TYPE;
        }
    }

private:
    using Json = nlohmann::json;

    template <typename T> struct IsVector : std::false_type {};
    template <typename E, typename A> struct IsVector<std::vector<E, A>> : std::true_type {};

    template <typename T>
    static constexpr bool IsFieldRecord = !std::is_same_v<T, TimePoint> && LocalRecord<T>;

    // Writes each field into the record's map.
    struct FieldWriter {
        Json& object;
        template <typename V> void operator()(const char* strName_, const V& value_) {
            object[strName_] = ToValue(value_);
        }
    };

    // Reads each field the map holds; stops at the first error.
    struct FieldReader {
        const Json& object;
        std::string& error;
        const std::string& where;
        bool ok = true;
        template <typename V> void operator()(const char* strName_, V& value_) {
            if (!ok) {
                return;
            }
            const auto found = object.find(strName_);
            if (found != object.end()) {
                ok = FromValue(*found, value_, error, where + "." + strName_);
            }
        }
    };

    template <typename V> static Json ToValue(const V& value_) {
        if constexpr (std::is_same_v<V, TimePoint>) {
            return TimeToValue(value_);
        } else if constexpr (IsFieldRecord<V>) {
            Json object = Json::object();
            object[TYPE_KEY] = TypeName<V>();
            FieldWriter writer{object};
            V::RecordFields(value_, writer);
            return object;
        } else if constexpr (IsVector<V>::value) {
            Json array = Json::array();
            for (const auto& element : value_) {
                array.push_back(ToValue(element));
            }
            return array;
        } else {
            static_assert(std::is_arithmetic_v<V> || std::is_same_v<V, std::string>,
                          "not a record field type");
            return Json(value_);
        }
    }

    template <typename V>
    static bool FromValue(const Json& json_, V& value_, std::string& error_, const std::string& where_) {
        if constexpr (std::is_same_v<V, TimePoint>) {
            return TimeFromValue(json_, value_, error_, where_);
        } else if constexpr (IsFieldRecord<V>) {
            if (!HasType(json_, TypeName<V>(), error_, where_)) {
                return false;
            }
            FieldReader reader{json_, error_, where_};
            V::RecordFields(value_, reader);
            return reader.ok;
        } else if constexpr (IsVector<V>::value) {
            if (!json_.is_array()) {
                return Mismatch(error_, where_, "a list");
            }
            V list;
            list.reserve(json_.size());
            for (std::size_t i = 0; i < json_.size(); ++i) {
                typename V::value_type element{};
                if (!FromValue(json_[i], element, error_, where_ + "[" + std::to_string(i) + "]")) {
                    return false;
                }
                list.push_back(std::move(element));
            }
            value_ = std::move(list);
            return true;
        } else if constexpr (std::is_same_v<V, bool>) {
            return ScalarFromValue(json_.is_boolean(), json_, value_, error_, where_, "a bool");
        } else if constexpr (std::is_same_v<V, std::string>) {
            return ScalarFromValue(json_.is_string(), json_, value_, error_, where_, "a text");
        } else if constexpr (std::is_floating_point_v<V>) {
            return ScalarFromValue(json_.is_number(), json_, value_, error_, where_, "a number");
        } else {
            static_assert(std::is_integral_v<V>, "not a record field type");
            return IntegerFromValue(json_, value_, error_, where_);
        }
    }

    template <typename V>
    static bool ScalarFromValue(bool bKindMatches_, const Json& json_, V& value_, std::string& error_,
                                const std::string& where_, const char* strExpected_) {
        if (!bKindMatches_) {
            return Mismatch(error_, where_, strExpected_);
        }
        value_ = json_.get<V>();
        return true;
    }

    template <typename V>
    static bool IntegerFromValue(const Json& json_, V& value_, std::string& error_,
                                 const std::string& where_) {
        if (json_.is_number_unsigned()) {
            const std::uint64_t number = json_.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<V>::max())) {
                value_ = static_cast<V>(number);
                return true;
            }
        } else if (json_.is_number_integer()) {
            const std::int64_t number = json_.get<std::int64_t>();
            if constexpr (std::is_signed_v<V>) {
                if (number >= std::numeric_limits<V>::min() && number <= std::numeric_limits<V>::max()) {
                    value_ = static_cast<V>(number);
                    return true;
                }
            }
        }
        return Mismatch(error_, where_, "an integer " + TypeName<V>());
    }

    [[nodiscard]] static Bytes ToBytes(const Json& value_);
    /// The one value the bytes hold; none (`strError_`) when they hold no such value.
    [[nodiscard]] static std::optional<Json> FromBytes(const Bytes& bytes_, std::string& strError_);
    [[nodiscard]] static Json TimeToValue(TimePoint time_);
    static bool TimeFromValue(const Json& json_, TimePoint& time_, std::string& error_,
                              const std::string& where_);
    static bool HasType(const Json& json_, const std::string& strType_, std::string& error_,
                        const std::string& where_);
    static bool Mismatch(std::string& error_, const std::string& where_, const std::string& strExpected_);
};
