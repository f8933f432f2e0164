#pragma once

/// A colour as a local record field (four channels from 0 to 1).
struct ColorRecord {
    static constexpr const char* RECORD_TYPE = "Color";

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    template <typename Self, typename Fields> static void RecordFields(Self& self_, Fields& fields_) {
        fields_("r", self_.r);
        fields_("g", self_.g);
        fields_("b", self_.b);
        fields_("a", self_.a);
    }
};
