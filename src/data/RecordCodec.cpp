/*
 * Does the part of the codec that needs no template: CBOR bytes to and from a JSON value, the
 * type-name check and time points. The header's templates call these functions and pass down a
 * path that grows with the nesting, such as "MyButtonSkin.skinList[2]", so an error names the
 * exact place.
 */
#include "data/RecordCodec.h"

#include "frame/BoundedJsonParser.h"

namespace {
constexpr const char* UTC_MICROSECONDS = "utcMicroseconds";
// The clock counts finer than microseconds, so its range in microseconds is narrower than an int64's.
constexpr std::int64_t MAX_MICROSECONDS =
    std::chrono::duration_cast<std::chrono::microseconds>(RecordCodec::TimePoint::duration::max()).count();
// The cast truncates toward zero, so both limits convert back to clock ticks without overflow.
constexpr std::int64_t MIN_MICROSECONDS =
    std::chrono::duration_cast<std::chrono::microseconds>(RecordCodec::TimePoint::duration::min()).count();
} // namespace

RecordCodec::Bytes RecordCodec::ToBytes(const Json& value_) {
    return Json::to_cbor(value_);
}

std::optional<RecordCodec::Json> RecordCodec::FromBytes(const Bytes& bytes_, std::string& strError_) {
    // Strict: a file holds exactly one value, so bytes after it mean the file is not ours or is damaged.
    std::string reason;
    // On failure the optional is empty, and returning it below tells Decode to stop.
    std::optional<Json> value = BoundedJsonParser::ParseCbor(bytes_, MAX_DEPTH, reason);
    if (!value) {
        strError_ = "not one well-formed CBOR value (" + reason + ")";
    }
    return value;
}

// Anything finer than a microsecond is dropped toward zero: 1.5 microseconds is stored as 1.
RecordCodec::Json RecordCodec::TimeToValue(TimePoint time_) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(time_.time_since_epoch());
    return Json{{TYPE_KEY, DATE_TIME}, {UTC_MICROSECONDS, static_cast<std::int64_t>(micros.count())}};
}

bool RecordCodec::TimeFromValue(const Json& json_, TimePoint& time_, std::string& error_,
                                const std::string& where_) {
    if (!HasType(json_, DATE_TIME, error_, where_)) {
        return false;
    }
    std::int64_t micros = 0;
    const auto found = json_.find(UTC_MICROSECONDS);
    if (found == json_.end()) {
        return Mismatch(error_, where_ + "." + UTC_MICROSECONDS, "the time");
    }
    // Refuses a fraction or a text, so the range check below works on an exact integer.
    if (!IntegerFromValue(*found, micros, error_, where_ + "." + UTC_MICROSECONDS)) {
        return false;
    }
    // Must come before the conversion: with nanosecond ticks the limit is 9223372036854775, and
    // one more times 1000 would overflow 64 bits.
    if (micros < MIN_MICROSECONDS || micros > MAX_MICROSECONDS) {
        return Mismatch(error_, where_ + "." + UTC_MICROSECONDS, "a time the clock can hold");
    }
    time_ = TimePoint{std::chrono::duration_cast<TimePoint::duration>(std::chrono::microseconds(micros))};
    return true;
}

// The name must match exactly, including a template's arguments, so a list of another element type
// is refused.
bool RecordCodec::HasType(const Json& json_, const std::string& strType_, std::string& error_,
                          const std::string& where_) {
    if (!json_.is_object()) {
        return Mismatch(error_, where_, "a record " + strType_);
    }
    const auto found = json_.find(TYPE_KEY);
    if (found == json_.end() || !found->is_string()) {
        return Mismatch(error_, where_, "a record " + strType_ + " (no type name)");
    }
    if (found->get<std::string>() != strType_) {
        error_ = where_ + ": holds a " + found->get<std::string>() + ", not a " + strType_;
        return false;
    }
    return true;
}

// The result is false in every case, so a caller can report and fail in one return statement.
bool RecordCodec::Mismatch(std::string& error_, const std::string& where_, const std::string& strExpected_) {
    error_ = where_ + ": expected " + strExpected_;
    return false;
}
