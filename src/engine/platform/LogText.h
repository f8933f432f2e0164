#pragma once

#include <string>
#include <string_view>

namespace eng {

/// Text from outside (an address, a file's name) made safe to put in a log line.
class LogText {
public:
    /// The text with every control character written as an escape ("\n", "\r", "\t", "\xHH") and each
    /// backslash doubled, so a line break in it cannot fake a log line of its own. Other bytes (UTF-8
    /// text) stay as they are.
    [[nodiscard]] static std::string Escaped(std::string_view text);
};

} // namespace eng
