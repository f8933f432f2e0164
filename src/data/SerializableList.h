#pragma once

#include "data/RecordCodec.h"

#include <string>
#include <type_traits>
#include <vector>

/// A list that is one local record (see RecordCodec): its elements are stored in order under "items".
template <typename T> class SerializableList : public std::vector<T> {
public:
    using std::vector<T>::vector;

    static constexpr const char* RECORD_TYPE = "SerializableList`1";
    [[nodiscard]] static std::string RecordTypeName() {
        std::string name = RECORD_TYPE;
        name += '[';
        name += RecordCodec::TypeName<T>();
        name += ']';
        return name;
    }
    template <typename Self, typename Fields> static void RecordFields(Self& self_, Fields& fields_) {
        using List = std::conditional_t<std::is_const_v<Self>, const std::vector<T>, std::vector<T>>;
        fields_("items", static_cast<List&>(self_));
    }
};
