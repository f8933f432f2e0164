#pragma once

#include "data/SerializableList.h"

#include <string>

/// The list of a level's open groups: a record of its own type, so it is stored and read whole.
template <typename T> class PixelGroupDataList : public SerializableList<T> {
public:
    using SerializableList<T>::SerializableList;
    static constexpr const char* RECORD_TYPE = "PixelGroupDataList`1";
    [[nodiscard]] static std::string RecordTypeName() {
        return std::string(RECORD_TYPE) + '[' + RecordCodec::TypeName<T>() + ']';
    }
};
