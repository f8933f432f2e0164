#pragma once

/// One running countdown of the timer manager: the client's id and the seconds left, which may go below
/// 0 (overdue). A local record.
struct TimerItem {
    static constexpr const char* RECORD_TYPE = "TimerItem";

    int id = -1;
    float remainSeconds = 0.0f;

    void Decrease(float nDiff_) { remainSeconds -= nDiff_; }
    [[nodiscard]] bool IsComplete() const { return remainSeconds <= 0.0f; }

    template <typename Self, typename Fields> static void RecordFields(Self& self_, Fields& fields_) {
        fields_("id", self_.id);
        fields_("remainSeconds", self_.remainSeconds);
    }
};
