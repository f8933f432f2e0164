/*
 * Draws numbered level pictures into one grid image. Render sizes the sheet from the picture
 * count, then calls DrawPicture and DrawNumber per picture; both work from the cell position that
 * BoxLeft and BoxTop derive from the index. Drawing code counts rows from the top, and Put alone
 * converts to the texture's bottom-up rows.
 */
#include "tools/content/ContactSheet.h"

#include <algorithm>
#include <array>
#include <string>

namespace tools {

namespace {

constexpr int kMargin = 10;      // around each box
constexpr int kLabelHeight = 16; // under each box, for the level number
constexpr int kChecker = 8;      // side of a checker square
constexpr int kDigitScale = 2;   // texels per dot of the digit font
constexpr eng::Color32 kSheet{43, 43, 51, 255};
constexpr eng::Color32 kFrame{110, 110, 122, 255};
constexpr eng::Color32 kCheckerLight{236, 236, 240, 255};
constexpr eng::Color32 kCheckerDark{208, 208, 216, 255};
constexpr eng::Color32 kLabel{230, 230, 236, 255};

// 3 x 5 dots per digit, top row first, one bit per dot (high bit left).
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

// Sheet coordinates count from the top like the PNG; textures count from the bottom.
void Put(eng::Texture2D& sheet, int x, int top, eng::Color32 color) {
    // On a sheet 100 texels high, top 0 becomes row 99 and top 99 becomes row 0.
    sheet.SetPixel32(x, sheet.Height() - 1 - top, color);
}

void FillRect(eng::Texture2D& sheet, int left, int top, int width, int height, eng::Color32 color) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            Put(sheet, x, y, color);
        }
    }
}

} // namespace

// Both values are divisors or sizes later on, so they are raised to at least 1; zero columns would
// divide by zero in BoxLeft and BoxTop.
ContactSheet::ContactSheet(int columns, int box) : _columns(std::max(columns, 1)), _box(std::max(box, 1)) {}

// The longer side decides, and the division rounds down so the picture stays inside: a 20 x 30 map
// in a box of 192 gets 192 / 30 = 6 and is drawn 120 x 180.
int ContactSheet::ScaleOf(const PixelMap& map) const {
    return std::max(1, _box / std::max(map.Width(), map.Height()));
}

// With the default sizes a cell is 192 + 20 = 212 wide, so index 11 lies in column 1 and starts at
// 212 + 10 = 222.
int ContactSheet::BoxLeft(int index) const {
    return (index % _columns) * (_box + 2 * kMargin) + kMargin;
}

// Rows are taller than columns are wide by the label: index 11 lies in row 1 and starts at 192 +
// 20 + 16 + 10 = 238.
int ContactSheet::BoxTop(int index) const {
    return (index / _columns) * (_box + 2 * kMargin + kLabelHeight) + kMargin;
}

eng::TexturePtr ContactSheet::Render(const std::vector<LevelPicture>& pictures) const {
    const int count = static_cast<int>(pictures.size());
    if (count == 0) {
        return std::make_shared<eng::Texture2D>(0, 0);
    }
    const int columns = std::min(count, _columns);
    // Rounds up so that a partly filled last row gets its space: 23 pictures in 10 columns give 32
    // / 10 = 3 rows.
    const int rows = (count + _columns - 1) / _columns;
    auto sheet = std::make_shared<eng::Texture2D>(columns * (_box + 2 * kMargin),
                                                  rows * (_box + 2 * kMargin + kLabelHeight), kSheet);
    for (int i = 0; i < count; ++i) {
        DrawPicture(*sheet, i, pictures[i].map);
        DrawNumber(*sheet, BoxLeft(i), BoxTop(i) + _box + kMargin / 2, pictures[i].level);
    }
    sheet->Apply();
    return sheet;
}

void ContactSheet::DrawPicture(eng::Texture2D& sheet, int index, const PixelMap& map) const {
    const int left = BoxLeft(index);
    const int top = BoxTop(index);
    // The frame is a filled square one texel larger on each side. The checker drawn next covers
    // its inside and leaves a one-texel border, so the order matters.
    FillRect(sheet, left - 1, top - 1, _box + 2, _box + 2, kFrame);
    for (int y = 0; y < _box; ++y) {
        for (int x = 0; x < _box; ++x) {
            const bool light = ((x / kChecker) + (y / kChecker)) % 2 == 0;
            Put(sheet, left + x, top + y, light ? kCheckerLight : kCheckerDark);
        }
    }
    const int scale = ScaleOf(map);
    // Splits the unused space evenly: a 20 x 30 map at scale 6 starts 36 texels from the left and
    // 6 from the top of a 192 box.
    const int pictureLeft = left + (_box - map.Width() * scale) / 2;
    const int pictureTop = top + (_box - map.Height() * scale) / 2;
    for (int row = 0; row < map.Height(); ++row) {
        for (int column = 0; column < map.Width(); ++column) {
            // Row 0 of the map is its bottom row, drawn lowest.
            const eng::Color32 cell = map.At(column, map.Height() - 1 - row);
            if (cell.a != 0) {
                FillRect(sheet, pictureLeft + column * scale, pictureTop + row * scale, scale, scale, cell);
            }
        }
    }
}

void ContactSheet::DrawNumber(eng::Texture2D& sheet, int left, int top, int number) const {
    // A negative number is drawn as 0, because a minus sign would index outside the digit table.
    const std::string digits = std::to_string(std::max(number, 0));
    for (size_t d = 0; d < digits.size(); ++d) {
        const auto& glyph = kDigits[static_cast<size_t>(digits[d] - '0')];
        // A digit is three dots wide plus one empty dot, so with two texels per dot the next one
        // starts 8 texels further on.
        const int glyphLeft = left + static_cast<int>(d) * 4 * kDigitScale;
        for (int row = 0; row < 5; ++row) {
            for (int dot = 0; dot < 3; ++dot) {
                // The mask runs 4, 2, 1 from left to right. The second row of "1" is 6, which sets
                // the left and middle dots.
                if (glyph[row] & (4 >> dot)) {
                    FillRect(sheet, glyphLeft + dot * kDigitScale, top + row * kDigitScale, kDigitScale,
                             kDigitScale, kLabel);
                }
            }
        }
    }
}

} // namespace tools
