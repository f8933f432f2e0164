// A local record file's bytes (CBOR), read as each kind of record the data layer stores.
#include "data/MyButtonSkin.h"
#include "data/RecordCodec.h"
#include "data/SerializableList.h"
#include "data/TimerItem.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename T> void Decode(const RecordCodec::Bytes& bytes) {
    T record{};
    std::string error;
    if (RecordCodec::Decode(bytes, record, error)) {
        T again{};
        [[maybe_unused]] const bool read = RecordCodec::Decode(RecordCodec::Encode(record), again, error);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RecordCodec::Bytes bytes(data, data + size);
    Decode<RecordCodec::TimePoint>(bytes);
    Decode<SerializableList<TimerItem>>(bytes);
    Decode<MyButtonSkin>(bytes);
    return 0;
}
