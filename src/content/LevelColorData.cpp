/*
 * Turns a level picture's colour text into cells and back. Parse runs the JSON library's event
 * parser, and a reader judges each event by a small stack of open containers, the member last
 * named and bit sets of members already given, writing cells straight into the result. A refused
 * event returns false, which ends the parsing, and the first message recorded is the one handed
 * out. What can only be judged at the end is left to Finish, which has to follow a successful
 * parse.
 */
#include "content/LevelColorData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The text, its list of cells, one cell: nothing in the format goes deeper.
constexpr int MAX_DEPTH = 3;
// Room for one cell written out: {"r":"0.003921569",…}, four channels of at most 11 characters.
constexpr std::size_t CELL_TEXT_SIZE = 4 * 18 + 2;

// The whole string has to be one number: "0.5x" stops early and is refused, as is an empty string.
// "0.5019608" times 255 is about 128.000004 and rounds to 128.
std::optional<std::uint8_t> ParseChannel(std::string_view strText_) {
    float value = 0.0f;
    const char* end = strText_.data() + strText_.size();
    const auto [stop, error] = std::from_chars(strText_.data(), end, value);
    // The range test is written as a negation so that NaN, which from_chars accepts and which
    // fails both comparisons, is refused too.
    if (error != std::errc() || stop != end || !(value >= 0.0f && value <= 1.0f)) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

// Follows the parser's events into a preallocated list of cells, so a cell costs no allocation, and
// stops at the first thing the format does not allow.
class ColorTextReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Keeps a reference, so the data has to outlive the reader. After a failure it may be partly
    // filled.
    explicit ColorTextReader(LevelColorData& data_) : _data(data_) {}

    [[nodiscard]] const std::string& error() const { return _strError; }

    // After the whole text was read: every member given and as many cells as w × h.
    [[nodiscard]] bool Finish() {
        // Missing members are reported before the cell count, since an absent w or h would leave a
        // side at 0 and give a misleading count.
        for (const E_Member member : {E_Member::W, E_Member::H, E_Member::PIXELS}) {
            if (!Has(_nTextMembers, member)) {
                return Fail(std::string("no member \"") + MemberName(member) + "\"");
            }
        }
        // Catches a list that is too short, and one read before w and h were known: w 2 and h 3
        // need exactly 6 cells.
        const std::size_t expected = static_cast<std::size_t>(_data.width) * _data.height;
        if (_data.colors.size() != expected) {
            return Fail("pixels holds " + std::to_string(_data.colors.size()) + " cells, but w × h is " +
                        std::to_string(expected));
        }
        return true;
    }

    bool null() override { return Unwanted("null"); }
    bool boolean(bool) override { return Unwanted("a true/false value"); }
    bool number_integer(number_integer_t nValue_) override { return Number(nValue_); }
    bool number_unsigned(number_unsigned_t nValue_) override {
        // A value above the signed maximum would turn negative in the cast. Clamped, it stays huge
        // and is refused as too large a side.
        const auto largest = static_cast<number_unsigned_t>(std::numeric_limits<number_integer_t>::max());
        return Number(static_cast<number_integer_t>(std::min(nValue_, largest)));
    }
    bool number_float(number_float_t, const string_t&) override { return Unwanted("a real number"); }
    bool binary(binary_t&) override { return Unwanted("binary data"); }

    // Only a channel of a cell takes a string. Elsewhere it is refused, or skipped inside an
    // ignored member.
    bool string(string_t& strValue_) override {
        if (Top() != E_Frame::CELL || !IsChannel(_eMember)) {
            return Unwanted("a string");
        }
        const std::optional<std::uint8_t> channel = ParseChannel(strValue_);
        if (!channel) {
            return Fail(CellName() + ": " + MemberName(_eMember) + " is \"" + strValue_ +
                        "\", not a decimal from 0 to 1");
        }
        // start_object appended this cell when it opened, so the last entry is the one being read.
        eng::Color32& cell = _data.colors.back();
        // The array follows the order R, G, B, A of E_Member, so the distance from R is the index:
        // G gives 1 and selects cell.g.
        std::array<std::uint8_t*, 4> channels = {&cell.r, &cell.g, &cell.b, &cell.a};
        *channels[static_cast<std::size_t>(_eMember) - static_cast<std::size_t>(E_Member::R)] = *channel;
        return true;
    }

    // Which names count depends on the container: "r" beside "w" is merely an unknown member, and
    // so is "w" inside a cell. Within ignored containers the member stays OTHER.
    bool key(string_t& strKey_) override {
        _eMember = E_Member::OTHER;
        if (Top() == E_Frame::TEXT) {
            return Claim(_nTextMembers, MemberOf(strKey_, E_Member::W, E_Member::PIXELS));
        }
        if (Top() == E_Frame::CELL) {
            return Claim(_nCellMembers, MemberOf(strKey_, E_Member::R, E_Member::A));
        }
        return true;
    }

    bool start_object(std::size_t) override {
        switch (Top()) {
        case E_Frame::NONE:
            return Push(E_Frame::TEXT);
        case E_Frame::PIXELS:
            // Tested before appending, so the list neither outgrows its limit nor reallocates.
            if (_data.colors.size() == _nCellLimit) {
                return Fail("pixels holds more than " + std::to_string(_nCellLimit) + " cells");
            }
            _data.colors.emplace_back(); // within the capacity reserved for the list
            // Members are tracked per cell; without this reset the second cell's "r" would be
            // refused as given twice.
            _nCellMembers = 0;
            return Push(E_Frame::CELL);
        default:
            return IsIgnored() ? Push(E_Frame::OTHER) : Unwanted("an object");
        }
    }

    bool end_object() override {
        if (Top() == E_Frame::CELL) {
            // Channels may come in any order, so their presence can only be checked when the cell
            // closes. The loop relies on R to A being consecutive.
            for (E_Member channel = E_Member::R; channel <= E_Member::A; channel = Next(channel)) {
                if (!Has(_nCellMembers, channel)) {
                    return Fail(CellName() + " has no " + MemberName(channel));
                }
            }
        }
        return Pop();
    }

    // The list opens at most once, because Claim refuses a second "pixels" and Push clears the
    // member, so a list nested in it does not match here.
    bool start_array(std::size_t) override {
        if (Top() == E_Frame::TEXT && _eMember == E_Member::PIXELS) {
            // w and h come first in the stored text; without them only the largest picture is allowed.
            const bool sized = Has(_nTextMembers, E_Member::W) && Has(_nTextMembers, E_Member::H);
            // With w 3 and h 2 already read the limit is 6, so a seventh cell is refused as soon
            // as it opens.
            _nCellLimit =
                sized ? static_cast<std::size_t>(_data.width) * _data.height : LevelColorData::MAX_CELLS;
            _data.colors.reserve(_nCellLimit);
            return Push(E_Frame::PIXELS);
        }
        return IsIgnored() ? Push(E_Frame::OTHER) : Unwanted("a list");
    }

    // The number of cells is left to Finish, as w and h may still follow the list.
    bool end_array() override { return Pop(); }

    // Reached for broken syntax. A refusal by one of the other handlers ends the parse with its
    // own message instead.
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& exception_) override {
        return Fail(std::string("not JSON: ") + exception_.what());
    }

private:
    // The kinds of open container: TEXT is the outer object, CELL an object in the pixels list,
    // OTHER anything within an ignored member. NONE stands for an empty stack.
    enum class E_Frame { NONE = 0, TEXT, PIXELS, CELL, OTHER };
    // The members the format knows, in the order of their bits; OTHER is any member it ignores.
    enum class E_Member { NONE = 0, W, H, PIXELS, R, G, B, A, OTHER };

    static E_Member Next(E_Member eMember_) { return static_cast<E_Member>(static_cast<int>(eMember_) + 1); }
    static bool IsChannel(E_Member eMember_) { return eMember_ >= E_Member::R && eMember_ <= E_Member::A; }
    // A member's enum value is its bit number: W is bit 1 and H bit 2, so a text that has given
    // both holds 6.
    static bool Has(unsigned nMembers_, E_Member eMember_) {
        return (nMembers_ & (1u << static_cast<int>(eMember_))) != 0;
    }
    static const char* MemberName(E_Member eMember_) {
        // Indexed by E_Member, so both lists must change together. MemberOf compares keys with
        // these names, which makes them the format's spelling as well as message text.
        constexpr std::array<const char*, 9> NAMES = {"", "w", "h", "pixels", "r", "g", "b", "a", "a member"};
        return NAMES[static_cast<std::size_t>(eMember_)];
    }
    // Searches only the given range, which is how a key is limited to the members of its own
    // container.
    static E_Member MemberOf(std::string_view strKey_, E_Member eFirst_, E_Member eLast_) {
        for (E_Member member = eFirst_; member <= eLast_; member = Next(member)) {
            if (strKey_ == MemberName(member)) {
                return member;
            }
        }
        return E_Member::OTHER;
    }

    [[nodiscard]] E_Frame Top() const {
        return _nDepth == 0 ? E_Frame::NONE : _arrFrame[static_cast<std::size_t>(_nDepth - 1)];
    }
    // Cells are numbered from 0, and at least one must have been appended, or the subtraction
    // would wrap around.
    [[nodiscard]] std::string CellName() const { return "cell " + std::to_string(_data.colors.size() - 1); }
    // What the value or container being read is, for messages.
    [[nodiscard]] std::string Where() const {
        switch (Top()) {
        case E_Frame::NONE:
            return "the text";
        case E_Frame::PIXELS:
            // Directly in the list the next cell has not been appended yet, so the current size is
            // its number.
            return "cell " + std::to_string(_data.colors.size());
        case E_Frame::CELL:
            return CellName() + ": " + MemberName(_eMember);
        case E_Frame::TEXT:
            return MemberName(_eMember);
        default:
            return MemberName(E_Member::OTHER);
        }
    }

    bool Fail(std::string strError_) {
        // Keeps the first message, the one nearest the cause. The false result is what handlers
        // return to stop the parser.
        if (_strError.empty()) {
            _strError = std::move(strError_);
        }
        return false;
    }
    // Inside the value of a member the format does not know, where anything goes but depth.
    [[nodiscard]] bool IsIgnored() const {
        // The elements of an ignored list have no key, so the frame itself has to answer: in
        // "x":[1] the member is NONE when the 1 arrives.
        return Top() == E_Frame::OTHER ||
               ((Top() == E_Frame::TEXT || Top() == E_Frame::CELL) && _eMember == E_Member::OTHER);
    }
    // A value of a kind the format has no place for here: refused, unless it is ignored.
    bool Unwanted(const char* szWhat_) {
        if (IsIgnored()) {
            return true;
        }
        // Picks the expected kind from the position. For {"w":"5"} the message is "w is a string,
        // not a whole number".
        const char* wanted = Top() == E_Frame::NONE || Top() == E_Frame::PIXELS ? "an object"
                             : IsChannel(_eMember)                              ? "a string"
                             : _eMember == E_Member::PIXELS                     ? "a list"
                                                                                : "a whole number";
        return Fail(Where() + " is " + szWhat_ + ", not " + wanted);
    }
    bool Number(number_integer_t nValue_) {
        if (Top() != E_Frame::TEXT || (_eMember != E_Member::W && _eMember != E_Member::H)) {
            return Unwanted("a number");
        }
        // Checked at full width before the cast to int, so no large value can be cut down into
        // range. It also keeps w × h within MAX_CELLS.
        if (nValue_ < 1 || nValue_ > LevelColorData::MAX_SIDE) {
            return Fail(std::string(MemberName(_eMember)) + " is " + std::to_string(nValue_) +
                        "; a side has 1 to " + std::to_string(LevelColorData::MAX_SIDE) + " cells");
        }
        (_eMember == E_Member::W ? _data.width : _data.height) = static_cast<int>(nValue_);
        return true;
    }
    bool Claim(unsigned& nMembers_, E_Member eMember_) {
        // Set before the duplicate check, so the value that follows is judged by this key. Unknown
        // members may repeat.
        _eMember = eMember_;
        if (eMember_ == E_Member::OTHER) {
            return true;
        }
        if (Has(nMembers_, eMember_)) {
            return Fail((Top() == E_Frame::CELL ? CellName() + ": " : std::string()) + MemberName(eMember_) +
                        " is given twice");
        }
        nMembers_ |= 1u << static_cast<int>(eMember_);
        return true;
    }
    // Depth is counted, never recursed into, so a deeply nested text costs nothing but this refusal.
    bool Push(E_Frame eFrame_) {
        // Also keeps the index below within _arrFrame. {"x":[[]]} just fits, a further list inside
        // is refused, and an ignored member of a cell can hold only plain values.
        if (_nDepth == MAX_DEPTH) {
            return Fail(Where() + " nests deeper than the format's " + std::to_string(MAX_DEPTH) + " levels");
        }
        _arrFrame[static_cast<std::size_t>(_nDepth++)] = eFrame_;
        _eMember = E_Member::NONE;
        return true;
    }
    bool Pop() {
        // The parser reports an end only for a container whose start was accepted, so the depth is
        // at least 1 here.
        --_nDepth;
        // Back in a cell or the text, the member whose value just closed is done.
        _eMember = E_Member::NONE;
        return true;
    }

    LevelColorData& _data;
    std::array<E_Frame, MAX_DEPTH> _arrFrame{};
    int _nDepth = 0;
    // The member whose value is awaited; NONE just after a container opens or closes.
    E_Member _eMember = E_Member::NONE;
    unsigned _nTextMembers = 0;
    unsigned _nCellMembers = 0;
    // Set when the pixels list opens, and not raised if w or h come later.
    std::size_t _nCellLimit = 0;
    std::string _strError;
};

} // namespace

std::optional<LevelColorData> LevelColorData::Parse(std::string_view strText_, std::string& strError_) {
    LevelColorData data;
    ColorTextReader reader(data);
    // Finish runs only after a complete parse. sax_parse also refuses anything but white space
    // after the outer object.
    if (!nlohmann::json::sax_parse(strText_.begin(), strText_.end(), &reader) || !reader.Finish()) {
        strError_ = reader.error();
        return std::nullopt;
    }
    return data;
}

std::string LevelColorData::ToText() const {
    // Parse insists on this count, so a text written with another number of cells could not be
    // read back.
    assert(colors.size() == static_cast<std::size_t>(width) * height);
    std::string text =
        "{\"w\":" + std::to_string(width) + ",\"h\":" + std::to_string(height) + ",\"pixels\":[";
    // Reserves for the longest possible cells plus the closing "]}", so the loop appends without
    // reallocating.
    text.reserve(text.size() + colors.size() * CELL_TEXT_SIZE + 2);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const eng::Color32 cell = colors[i];
        // The comma goes before each cell but the first, which leaves none after the last.
        text += i == 0 ? "{\"r\":\"" : ",{\"r\":\"";
        text += FormatChannel(cell.r);
        text += "\",\"g\":\"";
        text += FormatChannel(cell.g);
        text += "\",\"b\":\"";
        text += FormatChannel(cell.b);
        text += "\",\"a\":\"";
        text += FormatChannel(cell.a);
        text += "\"}";
    }
    text += "]}";
    return text;
}

std::string LevelColorData::FormatChannel(std::uint8_t nValue_) {
    if (nValue_ == 0) {
        return "0";
    }
    if (nValue_ == 255) {
        return "1";
    }
    // Seven significant digits keep every byte distinct when it is read back as a float; to_chars
    // writes them the same in every locale.
    char text[16];
    // 1 gives "0.003921569", the longest form at 11 characters, well within the buffer. The
    // general format drops trailing zeros, so 51 gives "0.2".
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, nValue_ / 255.0, std::chars_format::general, 7);
    assert(error == std::errc());
    return std::string(text, end);
}
