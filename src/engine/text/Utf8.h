#pragma once

#include <cstddef>
#include <string_view>

namespace eng {

/// Reading UTF-8 text one code point at a time.
class Utf8 {
public:
    /// The code point starting at `offset`, moving `offset` past it; a broken sequence reads as U+FFFD
    /// and moves one byte.
    [[nodiscard]] static char32_t Next(std::string_view text, std::size_t& offset);
    /// Where the code point that ends just before `offset` starts.
    [[nodiscard]] static std::size_t StartBefore(std::string_view text, std::size_t offset);
};

} // namespace eng
