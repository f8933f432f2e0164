/*
 * Steps through UTF-8 text forwards and backwards by the top bits of its bytes. `Next` needs an
 * offset below the text's size and `StartBefore` one above zero, as neither checks this.
 */
#include "engine/text/Utf8.h"

namespace eng {

char32_t Utf8::Next(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 1) {
        ++offset;
        return lead;
    }
    if (length == 0 || offset + length > text.size()) {
        ++offset;
        return U'\uFFFD';
    }
    // Keeps the payload bits of the lead byte: 0xE3 with length 3 leaves 3, and the bytes 0x81 and
    // 0x82 then make it U+3042.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if ((byte & 0xC0) != 0x80) {
            // Moves one byte only, since the byte that broke the sequence may itself start a
            // character.
            ++offset;
            return U'\uFFFD';
        }
        code = (code << 6) | (byte & 0x3F);
    }
    offset += length;
    return code;
}

std::size_t Utf8::StartBefore(std::string_view text, std::size_t offset) {
    std::size_t start = offset - 1;
    // Goes back three bytes at most after the first, as a sequence has no more than four.
    while (start > 0 && offset - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    return start;
}

} // namespace eng
