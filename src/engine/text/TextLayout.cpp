/*
 * Splits text into lines no wider than a limit, using ICU for the places where a line or a
 * character may be cut and a caller's function for the widths. Wrap cuts the text at line feeds
 * and passes each paragraph to WrapParagraph, which fills lines greedily and falls back to CutWord
 * for a word that fits on no line. Offsets are UTF-8 byte positions throughout. The resulting
 * lines are views into the caller's text, so that text must outlive them.
 */
#include "engine/text/TextLayout.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

namespace eng {

namespace {

constexpr const char* kTextLayoutModule = "eng.TextLayout";

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
using BreakIteratorPtr = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

struct TextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// ICU's iterators are costly to open: one of each kind per thread, pointed at each new text.
UBreakIterator* Iterator(UBreakIteratorType type) {
    thread_local BreakIteratorPtr line;
    thread_local BreakIteratorPtr character;
    // There are only two slots, so a type other than line or character would wrongly share the
    // character one. Each iterator is reused, so its result must be read before the next request
    // of that kind on the thread.
    BreakIteratorPtr& iterator = type == UBRK_LINE ? line : character;
    if (!iterator) {
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(ubrk_open(type, "", nullptr, 0, &status));
        if (U_FAILURE(status)) {
            Log::Error(kTextLayoutModule, std::string("ICU cannot break text: ") + u_errorName(status));
            iterator.reset();
        }
    }
    return iterator.get();
}

// The boundaries ICU finds in the text (after 0, up to and with the end; byte offsets), or only the end
// when ICU cannot answer.
std::vector<std::size_t> Boundaries(std::string_view text, UBreakIteratorType type) {
    std::vector<std::size_t> offsets;
    UBreakIterator* iterator = Iterator(type);
    UErrorCode status = U_ZERO_ERROR;
    // ICU fills this local object instead of allocating one. It is declared before its closer so
    // that it still exists when closed.
    UText blank = UTEXT_INITIALIZER;
    const std::unique_ptr<UText, TextCloser> source(
        utext_openUTF8(&blank, text.data(), static_cast<int64_t>(text.size()), &status));
    if (iterator) {
        ubrk_setUText(iterator, source.get(), &status);
    }
    if (iterator && U_SUCCESS(status)) {
        // The first boundary is 0 and is not recorded; only those after it are.
        ubrk_first(iterator);
        for (int32_t at = ubrk_next(iterator); at != UBRK_DONE; at = ubrk_next(iterator)) {
            offsets.push_back(static_cast<std::size_t>(at));
        }
    }
    // The list is thus never empty and ends at the text's size, which CutWord and WrapParagraph
    // rely on when they read an element unchecked. Empty text gives a single 0.
    if (offsets.empty() || offsets.back() != text.size()) {
        offsets.push_back(text.size());
    }
    return offsets;
}

bool IsHangul(char32_t c) {
    // The ranges are the Hangul syllables, the jamo and the compatibility jamo.
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

bool IsBetweenHangul(std::string_view text, std::size_t offset) {
    // Utf8::Next advances the offset it is given, so each side has its own copy. The offset must
    // lie inside the text, with a character on both sides.
    std::size_t after = offset;
    std::size_t before = Utf8::StartBefore(text, offset);
    return IsHangul(Utf8::Next(text, after)) && IsHangul(Utf8::Next(text, before));
}

// Where a line may start: ICU's line breaks, without those between two Hangul letters (Korean
// interfaces keep words whole and break at spaces).
std::vector<std::size_t> LineBreaks(std::string_view paragraph) {
    std::vector<std::size_t> breaks = Boundaries(paragraph, UBRK_LINE);
    // The final break is kept whatever precedes it. In "가나 다", with three bytes a letter, breaks
    // 3, 7 and 10 become 7 and 10: 3 lies between two letters, while 7 follows a space.
    std::erase_if(breaks, [paragraph](std::size_t at) {
        return at < paragraph.size() && IsBetweenHangul(paragraph, at);
    });
    return breaks;
}

bool IsSpace(char32_t c) {
    // U+3000 is the wide space of East Asian text. A no-break space is not listed and so stays at
    // a line's end.
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        // Steps back by whole characters, because U+3000 takes three bytes in UTF-8.
        const std::size_t last = Utf8::StartBefore(text, text.size());
        std::size_t at = last;
        if (!IsSpace(Utf8::Next(text, at))) {
            break;
        }
        text = text.substr(0, last);
    }
    return text;
}

// Where to cut a word that is wider than the line: after the most grapheme clusters that fit, and after
// at least one.
std::size_t CutWord(std::string_view paragraph, std::size_t start, std::size_t end, int maxWidth,
                    const TextLayout::Measure& measure) {
    const std::string_view word = paragraph.substr(start, end - start);
    const std::vector<std::size_t> clusters = Boundaries(word, UBRK_CHARACTER);
    // Starting from the first cluster guarantees progress even when it alone is too wide;
    // otherwise WrapParagraph would loop forever.
    std::size_t cut = clusters.front();
    for (std::size_t boundary : clusters) {
        // Whole prefixes are measured, since shaping can make a run's width differ from the sum of
        // its parts. If prefixes of 1, 2 and 3 clusters measure 10, 20 and 30, a limit of 25 cuts
        // after the second.
        if (measure(word.substr(0, boundary)) > maxWidth) {
            break;
        }
        cut = boundary;
    }
    return start + cut;
}

} // namespace

bool TextLayout::IsClusterStart(std::string_view text, std::size_t offset) {
    // Both ends of the text count as boundaries, as does an offset past the end, without asking
    // ICU.
    if (offset == 0 || offset >= text.size()) {
        return true;
    }
    const std::vector<std::size_t> clusters = Boundaries(text, UBRK_CHARACTER);
    return std::find(clusters.begin(), clusters.end(), offset) != clusters.end();
}

bool TextLayout::Wrap(std::string_view text, int maxWidth, const Measure& measure,
                      std::vector<std::string_view>& lines) {
    lines.clear();
    bool whole = true;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The call stands left of && so that later paragraphs are still wrapped after one had a
        // word cut. A line feed at the end of the text adds an empty last line.
        whole = WrapParagraph(paragraph, maxWidth, measure, lines) && whole;
        if (end == std::string_view::npos) {
            return whole;
        }
        start = end + 1;
    }
}

bool TextLayout::WrapParagraph(std::string_view paragraph, int maxWidth, const Measure& measure,
                               std::vector<std::string_view>& lines) {
    // A limit of zero or less turns wrapping off. An empty paragraph still yields a line, which
    // keeps blank lines.
    if (maxWidth <= 0 || paragraph.empty()) {
        lines.push_back(TrimEnd(paragraph));
        return true;
    }
    const std::vector<std::size_t> breaks = LineBreaks(paragraph);
    bool whole = true;
    std::size_t lineStart = 0;
    auto next = breaks.begin(); // the first break after the line's start
    while (lineStart < paragraph.size()) {
        std::size_t lineEnd = lineStart;
        for (auto candidate = next; candidate != breaks.end(); ++candidate) {
            // Trailing spaces are left out of the width. At 10 a character and a limit of 50, "aa
            // bb cc" tries "aa" at 20, "aa bb" at 50 and the whole at 80, so the first line is "aa
            // bb".
            if (measure(TrimEnd(paragraph.substr(lineStart, *candidate - lineStart))) > maxWidth) {
                break;
            }
            lineEnd = *candidate;
        }
        if (lineEnd == lineStart) {
            // Reading the next break is valid here: the last break is the paragraph's end, and the
            // line starts before it.
            lineEnd = CutWord(paragraph, lineStart, *next, maxWidth, measure);
            whole = false;
        }
        lines.push_back(TrimEnd(paragraph.substr(lineStart, lineEnd - lineStart)));
        lineStart = lineEnd;
        // Drops the breaks already passed. After a cut inside a word, the word's own end remains,
        // so its rest is tried as the start of the next line.
        while (next != breaks.end() && *next <= lineStart) {
            ++next;
        }
    }
    return whole;
}

} // namespace eng
