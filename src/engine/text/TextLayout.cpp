#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace eng {

namespace {

// The code point starting at `offset` (U+FFFD for a broken sequence) and where the next one starts.
char32_t Decode(std::string_view text, std::size_t offset, std::size_t* next) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    if (offset + length > text.size()) {
        length = 1;
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if ((byte & 0xC0) != 0x80) {
            *next = offset + 1;
            return U'\uFFFD';
        }
        code = (code << 6) | (byte & 0x3F);
    }
    *next = offset + length;
    return length == 1 && lead >= 0x80 ? U'\uFFFD' : code;
}

// The code point that ends just before `offset`.
char32_t DecodeBefore(std::string_view text, std::size_t offset) {
    std::size_t start = offset - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && offset - start < 4) {
        --start;
    }
    std::size_t next = 0;
    return Decode(text, start, &next);
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

bool IsThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}

// Marks drawn on or around the character before them.
bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D;
}

// Thai vowels written after their consonant, and the repetition mark, stay with what precedes them;
// the vowels written before their consonant stay with what follows.
bool IsThaiFollowing(char32_t c) {
    return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 || c == 0x0E46;
}
bool IsThaiLeading(char32_t c) {
    return c >= 0x0E40 && c <= 0x0E44;
}

// Ideographs, kana and their punctuation: lines may break between any two.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that must not start a line, and ones that must not end it.
bool IsNoStart(char32_t c) {
    constexpr std::u32string_view kNoStart =
        U",.!?:;)]}%、。，．！？：；）」』】〕〉》ーゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    return kNoStart.find(c) != std::u32string_view::npos;
}
bool IsNoEnd(char32_t c) {
    constexpr std::u32string_view kNoEnd = U"([{（「『【〔〈《";
    return kNoEnd.find(c) != std::u32string_view::npos;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        std::size_t next = 0;
        if (!IsSpace(Decode(text, start, &next))) {
            break;
        }
        text = text.substr(0, start);
    }
    return text;
}

std::size_t NextBoundary(std::string_view text, std::size_t offset) {
    std::size_t next = offset;
    Decode(text, offset, &next);
    return next;
}

} // namespace

bool TextLayout::IsClusterStart(std::string_view text, std::size_t offset) {
    std::size_t next = 0;
    return offset >= text.size() || !IsCombining(Decode(text, offset, &next));
}

bool TextLayout::IsBreakBefore(std::string_view text, std::size_t offset) {
    if (offset == 0 || offset >= text.size()) {
        return false;
    }
    std::size_t next = 0;
    const char32_t current = Decode(text, offset, &next);
    const char32_t previous = DecodeBefore(text, offset);
    if (IsSpace(current) || IsCombining(current) || IsNoStart(current) || IsNoEnd(previous)) {
        return false;
    }
    if (IsSpace(previous)) {
        return true;
    }
    if (IsCjk(current) || IsCjk(previous)) {
        return true;
    }
    if (IsThai(current) && IsThai(previous)) {
        return !IsThaiFollowing(current) && !IsThaiLeading(previous);
    }
    return IsThai(current) != IsThai(previous);
}

void TextLayout::Wrap(std::string_view text, int maxWidth, const Measure& measure,
                      std::vector<std::string_view>& lines) {
    lines.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        WrapParagraph(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
            maxWidth, measure, lines);
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

void TextLayout::WrapParagraph(std::string_view paragraph, int maxWidth, const Measure& measure,
                               std::vector<std::string_view>& lines) {
    if (maxWidth <= 0) {
        lines.push_back(TrimEnd(paragraph));
        return;
    }
    std::size_t lineStart = 0;
    std::size_t lastFit = 0; // the furthest break whose line fits; 0 = none yet
    std::size_t offset = lineStart;
    while (offset < paragraph.size()) {
        offset = NextBoundary(paragraph, offset);
        const bool atEnd = offset >= paragraph.size();
        if (!atEnd && !IsBreakBefore(paragraph, offset)) {
            continue;
        }
        const std::string_view candidate = TrimEnd(paragraph.substr(lineStart, offset - lineStart));
        if (measure(candidate) <= maxWidth) {
            lastFit = offset;
            continue;
        }
        std::size_t breakAt = lastFit;
        if (breakAt == 0) {
            // Nothing fits up to this break: split the word at the last character that still fits.
            breakAt = NextBoundary(paragraph, lineStart);
            for (std::size_t cut = breakAt; cut < offset; cut = NextBoundary(paragraph, cut)) {
                if (IsClusterStart(paragraph, cut)) {
                    if (measure(paragraph.substr(lineStart, cut - lineStart)) > maxWidth) {
                        break;
                    }
                    breakAt = cut;
                }
            }
            while (breakAt < offset && !IsClusterStart(paragraph, breakAt)) {
                breakAt = NextBoundary(paragraph, breakAt);
            }
        }
        lines.push_back(TrimEnd(paragraph.substr(lineStart, breakAt - lineStart)));
        lineStart = breakAt;
        lastFit = 0;
        offset = lineStart;
    }
    lines.push_back(TrimEnd(paragraph.substr(lineStart)));
}

} // namespace eng
