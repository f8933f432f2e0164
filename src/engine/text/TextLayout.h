#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace eng {

/// Line breaking of UTF-8 text for labels. Lines break at "\n" always, and where a line would grow past
/// the width at the break opportunities of Unicode line breaking (UAX #14, by ICU): after spaces (which
/// the break swallows), between CJK ideographs and kana but never before a closing mark ("。", "、",
/// "」") or after an opening one, between Thai words as ICU's dictionary finds them, after "/" and "-" in
/// paths and words. Korean breaks at spaces only. A word wider than a whole line is cut between
/// grapheme clusters.
class TextLayout {
public:
    /// Pixel width of a run of text.
    using Measure = std::function<int(std::string_view)>;

    /// Replaces `lines` with views into `text`, each at most `maxWidth` wide where breaks allow. With a
    /// width of zero or less only "\n" breaks. An empty paragraph gives an empty line. Returns false when
    /// a word had to be cut because it is wider than the line.
    static bool Wrap(std::string_view text, int maxWidth, const Measure& measure,
                     std::vector<std::string_view>& lines);

    /// Whether `offset` starts a grapheme cluster (a character with the marks drawn on it), so that the
    /// text may be cut there; true at the start and the end.
    [[nodiscard]] static bool IsClusterStart(std::string_view text, std::size_t offset);

private:
    static bool WrapParagraph(std::string_view paragraph, int maxWidth, const Measure& measure,
                              std::vector<std::string_view>& lines);
};

} // namespace eng
