/*
 * Turns a text map or a PNG into a checked grid of cells, and the grid into level colour data or a
 * texture. Load picks the route by file extension: text goes through Parse, which feeds a
 * TextMapReader line by line and then flips the rows, while a PNG is decoded and goes through
 * FromTexture. Both routes end in Checked, so either source obeys the same rules on size and
 * content. Failures are logged where they are found, and callers just pass the empty result on.
 */
#include "tools/content/PixelMap.h"

#include "tools/content/InputFile.h"

#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace tools {

namespace {

constexpr const char* kPixelMapModule = "tools.PixelMap";
constexpr char kClear = '.';

struct PngSize {
    std::uint32_t width;
    std::uint32_t height;
};

// The size in the header of a PNG file, which always opens with its 8-byte signature and the IHDR chunk:
// length, "IHDR", width and height (big-endian). None when the file does not start so; the decoder then
// says what is wrong.
std::optional<PngSize> DeclaredPngSize(const std::string& path) {
    // The 24 bytes are the signature (8), chunk length (4), "IHDR" (4), width (4) and height (4).
    // That puts the chunk name at offset 12, the width at 16 and the height at 20.
    constexpr std::size_t kHeaderBytes = 24;
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> header{};
    // The view refers to the array's storage, so it sees the bytes that the read below puts there.
    // The read is tested first, so a file shorter than the header ends the check before any
    // comparison.
    const std::string_view text(reinterpret_cast<const char*>(header.data()), header.size());
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        !text.starts_with("\x89PNG\r\n\x1a\n") || text.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    // The most significant byte comes first: 00 00 01 02 gives 258. Widening before the shift
    // keeps a high top byte out of the sign bit of an int.
    const auto bigEndian = [&header](std::size_t at) {
        return static_cast<std::uint32_t>(header[at]) << 24 |
               static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    return PngSize{bigEndian(16), bigEndian(20)};
}

// Always false, so the reader's methods can log and fail in a single return statement.
bool Fail(const std::string& where, const std::string& reason) {
    eng::Log::Error(kPixelMapModule, where + ": " + reason);
    return false;
}

std::string Quoted(char c) {
    return std::string("'") + c + "'";
}

// The length of the UTF-8 sequence that starts at `at`, 0 when none valid does.
std::size_t Utf8Length(std::string_view text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The top bits of the first byte give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
    // 11110xxx is 4. A continuation byte (10xxxxxx) matches none of them and gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    // The shifted mask keeps only the payload bits of the first byte, and each later byte adds six
    // more. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29 is E9, the code of "é".
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    return length;
}

// The character at byte `at` for a message: itself when printable, and its code ("'é' (U+00E9)");
// a byte that starts no UTF-8 character is named as a byte.
std::string Described(std::string_view text, std::size_t at) {
    char32_t code = 0;
    const std::size_t length = Utf8Length(text, at, code);
    if (length == 0) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(text[at]));
        return std::string(": byte ") + hex + ", not UTF-8";
    }
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    // Control characters are named by code alone, so a tab appears as U+0009 and never reaches the
    // log raw.
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    return control ? std::string(" ") + name
                   : " '" + std::string(text.substr(at, length)) + "' (" + name + ")";
}

// The 1-based column of byte `at`, counting characters.
int ColumnOf(std::string_view text, std::size_t at) {
    int column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        // Continuation bytes do not count. After a two-byte "é" the next character is at byte 2
        // but in column 2, not 3.
        column += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    return column;
}

// Parse splits at '\n' only, so dropping '\r' here makes files with CRLF line endings read the
// same as others.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    return s;
}

// The digit's value, or -1 for any other character, which callers must test before doing
// arithmetic with it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#RRGGBB" as an opaque colour.
std::optional<eng::Color32> ParseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    std::uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // Two digits make one byte: "1A" is 1 * 16 + 10 = 26.
        channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return eng::Color32{channels[0], channels[1], channels[2], 255};
}

// A palette line is one character, blanks, then the colour; rows never hold blanks.
bool IsPaletteLine(std::string_view line) {
    // The line arrives already trimmed on the right, so a lone character followed by blanks has
    // size 1 and is read as a row one cell wide.
    return line.size() >= 2 && (line[1] == ' ' || line[1] == '\t');
}

// Plain ASCII without the space. Keeping palette characters to one byte is what lets a row's byte
// count serve as its cell count.
bool IsPrintable(char c) {
    return c > ' ' && c < 127;
}

// The text map while it is read: palette first, then the rows, top row first.
class TextMapReader {
public:
    explicit TextMapReader(const std::string& source) : _source(source) {}

    // Handles one line and returns false once an error is logged, after which Parse stops. Blank
    // lines and comments are skipped wherever they occur. Since '#' opens a comment, it can never
    // be a palette character.
    bool ReadLine(std::string_view line, int number) {
        _where = _source + ":" + std::to_string(number);
        line = TrimRight(line);
        if (line.empty()) {
            return true;
        }
        if (line.front() == '#') {
            // A separate flag is needed because the first comment may be a bare "#": the title is
            // then empty, and a later comment must not replace it.
            if (!_titleSeen) {
                _title = std::string(TrimLeft(line.substr(1)));
                _titleSeen = true;
            }
            return true;
        }
        return IsPaletteLine(line) ? ReadPaletteEntry(line) : ReadRow(line);
    }

    [[nodiscard]] const std::string& Title() const { return _title; }
    [[nodiscard]] const std::vector<std::string>& Rows() const { return _rows; }
    // at() throws for an unknown character, so pass only characters from Rows(), which ReadRow has
    // checked against the palette.
    [[nodiscard]] eng::Color32 ColorOf(char c) const { return c == kClear ? eng::Color32{} : _palette.at(c); }

private:
    bool ReadPaletteEntry(std::string_view line) {
        const char key = line.front();
        // Rows are checked against the palette as they arrive, so it has to be complete before the
        // first one.
        if (!_rows.empty()) {
            return Fail(_where, "palette entry " + Quoted(key) + " after the first row");
        }
        if (key == kClear) {
            return Fail(_where, "bad palette character '.': it always means a transparent cell");
        }
        if (!IsPrintable(key)) {
            return Fail(_where + ":1",
                        "bad palette character" + Described(line, 0) + ": not a printable character");
        }
        if (_palette.contains(key)) {
            return Fail(_where, "bad palette character " + Quoted(key) + ": defined twice");
        }
        const std::string_view value = TrimLeft(line.substr(1));
        const std::optional<eng::Color32> color = ParseHexColor(value);
        if (!color) {
            return Fail(_where,
                        "bad colour '" + std::string(value) + "' for " + Quoted(key) + ", expected #RRGGBB");
        }
        _palette.emplace(key, *color);
        return true;
    }

    bool ReadRow(std::string_view line) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != kClear && !_palette.contains(line[i])) {
                // Palette characters are ASCII, so a multi-byte character already fails at its
                // first byte, and the message can show it whole.
                return Fail(_where + ":" + std::to_string(ColumnOf(line, i)),
                            "unknown colour" + Described(line, i) + ": not in the palette");
            }
        }
        // The first row sets the width for all the others.
        if (!_rows.empty() && line.size() != _rows.front().size()) {
            return Fail(_where, "ragged rows: " + std::to_string(line.size()) + " cells, the first row has " +
                                    std::to_string(_rows.front().size()));
        }
        _rows.emplace_back(line);
        return true;
    }

    // Held by reference: the caller's string must outlive the reader.
    const std::string& _source;
    std::string _where;
    std::string _title;
    bool _titleSeen = false;
    std::map<char, eng::Color32> _palette;
    std::vector<std::string> _rows;
};

} // namespace

// Checks nothing itself, so every new way of building a map should pass its result through
// Checked.
PixelMap::PixelMap(int width, int height, std::vector<eng::Color32> cells, std::string title)
    : _width(width), _height(height), _cells(std::move(cells)), _title(std::move(title)) {}

std::optional<PixelMap> PixelMap::Parse(std::string_view text, const std::string& source) {
    TextMapReader reader(source);
    int number = 0;
    while (!text.empty()) {
        // Without a final '\n' the search finds nothing and min() takes the rest of the text. For
        // "ab\nc" the first pass removes 3 bytes, and the second removes the last one and ends the
        // loop.
        const size_t end = std::min(text.find('\n'), text.size());
        if (!reader.ReadLine(text.substr(0, end), ++number)) {
            return std::nullopt;
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    const std::vector<std::string>& rows = reader.Rows();
    if (rows.empty()) {
        Fail(source, "no rows");
        return std::nullopt;
    }
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    std::vector<eng::Color32> cells;
    cells.reserve(static_cast<size_t>(width) * height);
    // The text lists the top row first; cells keep the bottom row first.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (const char c : *row) {
            cells.push_back(reader.ColorOf(c));
        }
    }
    return Checked(PixelMap(width, height, std::move(cells), reader.Title()), source);
}

std::optional<PixelMap> PixelMap::FromTexture(const eng::Texture2D& texture, const std::string& source) {
    std::vector<eng::Color32> cells = texture.Pixels();
    for (size_t i = 0; i < cells.size(); ++i) {
        eng::Color32& cell = cells[i];
        if (cell.a == 0) {
            // A clear pixel in an image may still carry a colour; zeroing it keeps the rule that
            // clear cells have all channels 0.
            cell = {};
        } else if (cell.a != 255) {
            const int x = static_cast<int>(i % texture.Width());
            // Texture rows count from the bottom, but the message counts from the top as an image
            // viewer does. In a 4 x 3 texture, index 9 is x = 1 in row 2 from the bottom, reported
            // as (1, 0).
            const int yFromTop = texture.Height() - 1 - static_cast<int>(i / texture.Width());
            Fail(source, "cell (" + std::to_string(x) + ", " + std::to_string(yFromTop) + ") has alpha " +
                             std::to_string(cell.a) + "; a picture's cells are opaque or clear");
            return std::nullopt;
        }
    }
    return Checked(PixelMap(texture.Width(), texture.Height(), std::move(cells), ""), source);
}

std::optional<PixelMap> PixelMap::Load(const std::string& path) {
    // The length test must come first, since end() - 4 is invalid on a shorter path. Only the
    // path's side is lower-cased, so ".PNG" matches too.
    const bool isPng = path.size() >= 4 && std::equal(path.end() - 4, path.end(), ".png", [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) == b;
                       });
    if (isPng) {
        // The decoder would hold every declared pixel before the size rule could refuse them.
        if (const std::optional<PngSize> size = DeclaredPngSize(path);
            size && std::max(size->width, size->height) > static_cast<std::uint32_t>(kMaxSide)) {
            Fail(path, "declares " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                           " cells; a picture has at most " + std::to_string(kMaxSide) + " on a side");
            return std::nullopt;
        }
        const eng::TexturePtr texture = eng::PngCodec::ReadFile(path);
        if (!texture) {
            Fail(path, "not a readable PNG");
            return std::nullopt;
        }
        return FromTexture(*texture, path);
    }
    const std::optional<std::string> text = InputFile::ReadText(path, kMaxTextSize);
    // ReadText has already logged the reason.
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text, path);
}

std::optional<PixelMap> PixelMap::Checked(PixelMap map, const std::string& source) {
    // A side of exactly kMaxSide is allowed. This repeats the limit for PNGs whose header was
    // already checked, and is the only size check in cells for text maps.
    if (map._width > kMaxSide || map._height > kMaxSide) {
        Fail(source, "size " + std::to_string(map._width) + "x" + std::to_string(map._height) + " is over " +
                         std::to_string(kMaxSide) + " cells on a side");
        return std::nullopt;
    }
    if (map._width == 0 || map._height == 0) {
        Fail(source, "no cells");
        return std::nullopt;
    }
    if (map.OpaqueCount() == 0) {
        Fail(source, "no opaque cell");
        return std::nullopt;
    }
    return map;
}

int PixelMap::OpaqueCount() const {
    return static_cast<int>(
        std::count_if(_cells.begin(), _cells.end(), [](eng::Color32 c) { return c.a != 0; }));
}

int PixelMap::ColorCount() const {
    std::set<std::uint32_t> colors;
    for (const eng::Color32 c : _cells) {
        if (c.a != 0) {
            // Packs the colour into one number so the set drops repeats: (1, 2, 3) becomes
            // 0x010203. Alpha can be left out because every cell counted here is fully opaque.
            colors.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
        }
    }
    return static_cast<int>(colors.size());
}

LevelColorData PixelMap::ToColorData() const {
    return {_width, _height, _cells};
}

eng::TexturePtr PixelMap::ToTexture() const {
    auto texture = std::make_shared<eng::Texture2D>(_width, _height);
    texture->Pixels() = _cells; // both bottom row first
    texture->Apply();
    return texture;
}

} // namespace tools
