/*
 * Builds the escaped copy in one pass over the bytes, keeping no state between calls.
 */
#include "engine/platform/LogText.h"

namespace eng {

std::string LogText::Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes would be negative, pass the control test below and
        // index kHex out of bounds.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            // High half first, always two digits: 0x1B becomes \x1b.
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace eng
