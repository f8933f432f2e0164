#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace eng {

/// Line breaking of UTF-8 text for labels. Lines break at "\n" always, and where a line would grow past
/// the width: after spaces (which the break swallows), between CJK ideographs and kana, and between Thai
/// syllable clusters (never before a combining mark or a following vowel). A word wider than a whole line
/// breaks between characters.
class TextLayout {
public:
    /// Pixel width of a run of text.
    using Measure = std::function<int(std::string_view)>;

    /// Replaces `lines` with views into `text`, each at most `maxWidth` wide where breaks allow. With a
    /// width of zero or less only "\n" breaks. An empty paragraph gives an empty line.
    static void Wrap(std::string_view text, int maxWidth, const Measure& measure,
                     std::vector<std::string_view>& lines);

    /// Whether a line may start before the character at `offset` (a UTF-8 boundary, not 0).
    [[nodiscard]] static bool IsBreakBefore(std::string_view text, std::size_t offset);
    /// Whether `offset` starts a character that may be split from the one before (not a combining mark).
    [[nodiscard]] static bool IsClusterStart(std::string_view text, std::size_t offset);

private:
    static void WrapParagraph(std::string_view paragraph, int maxWidth, const Measure& measure,
                              std::vector<std::string_view>& lines);
};

} // namespace eng
