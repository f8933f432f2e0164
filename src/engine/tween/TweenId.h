#pragma once

#include <cstdint>

namespace eng {

/// Which pool a tween id names.
enum class TweenKind : std::uint8_t { Tween, Sequence };

/// Names a tween or a sequence in the tween system: a pool slot and its generation (0 = empty). A name
/// whose slot was reused reads as not active.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    TweenKind kind = TweenKind::Tween;

    [[nodiscard]] constexpr bool IsEmpty() const { return generation == 0; }
    constexpr bool operator==(const TweenId&) const = default;
};

} // namespace eng
