#include "engine/text/TextLayout.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace eng {

namespace {

// The code point at `offset`, and the one that ends just before it.
char32_t At(std::string_view text, std::size_t offset) {
    return Utf8::Next(text, offset);
}
char32_t Before(std::string_view text, std::size_t offset) {
    return At(text, Utf8::StartBefore(text, offset));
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
    while (!text.empty() && IsSpace(Before(text, text.size()))) {
        text = text.substr(0, Utf8::StartBefore(text, text.size()));
    }
    return text;
}

std::size_t NextBoundary(std::string_view text, std::size_t offset) {
    (void)Utf8::Next(text, offset);
    return offset;
}

} // namespace

bool TextLayout::IsClusterStart(std::string_view text, std::size_t offset) {
    return offset >= text.size() || !IsCombining(At(text, offset));
}

bool TextLayout::IsBreakBefore(std::string_view text, std::size_t offset) {
    if (offset == 0 || offset >= text.size()) {
        return false;
    }
    const char32_t current = At(text, offset);
    const char32_t previous = Before(text, offset);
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
