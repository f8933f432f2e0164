/*
 * Parses CBOR or JSON text through a SAX handler that checks each container before passing it on
 * to nlohmann's DOM builder. A handler that returns false stops the parse, and the reason stays in
 * the handler. The shared Parse helper then turns the outcome into a value or an error string,
 * catching exceptions on the way. ParseText afterwards replaces a syntax error's reason with a
 * line and column. The error string is written only on failure, so callers should test the
 * returned optional, not the string.
 */
#include "frame/BoundedJsonParser.h"

#include <algorithm>
#include <limits>

namespace {

using Json = nlohmann::json;

// Builds the value with nlohmann's own DOM builder, refusing too deep a nesting and element counts the
// input cannot hold before they reach it (the builder throws for those despite allow_exceptions=false).
class DepthLimitedSax {
public:
    // The builder writes straight into root_, which must outlive this object; false tells it not
    // to throw on parse errors.
    DepthLimitedSax(Json& root_, std::size_t nMaxDepth_, std::size_t nMaxElements_)
        : _dom(root_, false), _nMaxDepth(nMaxDepth_), _nMaxElements(nMaxElements_) {}

    bool null() { return _dom.null(); }
    bool boolean(bool value_) { return _dom.boolean(value_); }
    bool number_integer(Json::number_integer_t value_) { return _dom.number_integer(value_); }
    bool number_unsigned(Json::number_unsigned_t value_) { return _dom.number_unsigned(value_); }
    bool number_float(Json::number_float_t value_, const Json::string_t& text_) {
        return _dom.number_float(value_, text_);
    }
    bool string(Json::string_t& value_) { return _dom.string(value_); }
    bool binary(Json::binary_t& value_) { return _dom.binary(value_); }
    // Enter must come first: the && keeps a refused container from reaching the builder and hands
    // false back to the parser, which stops there.
    bool start_object(std::size_t nCount_) { return Enter(nCount_) && _dom.start_object(nCount_); }
    bool key(Json::string_t& value_) { return _dom.key(value_); }
    bool end_object() {
        // Undoes the increment in Enter, so siblings don't add up: [[],[]] peaks at depth 2, not
        // 3.
        --_nDepth;
        return _dom.end_object();
    }
    bool start_array(std::size_t nCount_) { return Enter(nCount_) && _dom.start_array(nCount_); }
    bool end_array() {
        --_nDepth;
        return _dom.end_array();
    }
    // The library's message can quote the last token read, so it is dropped and only the position
    // is kept.
    bool parse_error(std::size_t nPosition_, const std::string&, const nlohmann::detail::exception&) {
        _nErrorPosition = nPosition_;
        _strRefusal = "syntax error";
        return false;
    }

    /// Why the parse stopped; empty when it did not.
    [[nodiscard]] const std::string& refusal() const { return _strRefusal; }
    /// Characters read when a syntax error was found; 0 for a refusal of ours.
    [[nodiscard]] std::size_t errorPosition() const { return _nErrorPosition; }

private:
    bool Enter(std::size_t nCount_) {
        // nlohmann passes -1 as the count when the size isn't known up front, as in JSON text or
        // indefinite-length CBOR; such containers are bounded by depth alone. Otherwise, with 5
        // bytes of input, a declared count of 6 is refused here.
        if (nCount_ != static_cast<std::size_t>(-1) && nCount_ > _nMaxElements) {
            _strRefusal = "declares " + std::to_string(nCount_) + " elements, more than the input holds";
            return false;
        }
        // Counts the container being opened, so with a limit of 2 [[1]] passes and the third
        // bracket of [[[1]]] is refused.
        if (++_nDepth > _nMaxDepth) {
            _strRefusal = "nested deeper than " + std::to_string(_nMaxDepth) + " levels";
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    std::size_t _nMaxDepth;
    std::size_t _nMaxElements;
    std::size_t _nDepth = 0;
    std::size_t _nErrorPosition = 0;
    std::string _strRefusal;
};

// "line L, column C" of the character at which `nRead_` characters had been read.
std::string LineAndColumn(std::string_view text_, std::size_t nRead_) {
    const std::size_t at = std::min(nRead_ > 0 ? nRead_ - 1 : 0, text_.size());
    const std::string_view before = text_.substr(0, at);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    // On the first line there is no newline to measure from, so the zero-based index is shifted by
    // one instead.
    const std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

template <typename Run>
std::optional<Json> Parse(DepthLimitedSax& sax_, Json& root_, std::string& strError_, Run run_) {
    // Anything derived from std::exception, including a failed allocation, becomes an error string
    // instead of reaching the caller.
    try {
        if (run_() && sax_.refusal().empty()) {
            return std::move(root_);
        }
        strError_ = sax_.refusal().empty() ? std::string("not one well-formed value") : sax_.refusal();
    } catch (const std::exception& e) {
        strError_ = std::string("the reader failed: ") + e.what();
    }
    return std::nullopt;
}

} // namespace

std::optional<Json> BoundedJsonParser::ParseCbor(std::span<const std::uint8_t> bytes_, std::size_t nMaxDepth_,
                                                 std::string& strError_) {
    Json root;
    // Every element takes at least one byte, so a count beyond the input's length is a lie.
    DepthLimitedSax sax(root, nMaxDepth_, bytes_.size());
    return Parse(sax, root, strError_, [&] {
        // The final true makes the parse strict, so bytes left after the value count as an error.
        return Json::sax_parse(bytes_.begin(), bytes_.end(), &sax, Json::input_format_t::cbor, true);
    });
}

std::optional<Json> BoundedJsonParser::ParseText(std::string_view text_, std::size_t nMaxDepth_,
                                                 std::string& strError_) {
    Json root;
    // The largest size_t switches the element check off; text declares no counts, so only depth is
    // limited.
    DepthLimitedSax sax(root, nMaxDepth_, std::numeric_limits<std::size_t>::max());
    std::optional<Json> value =
        Parse(sax, root, strError_, [&] { return Json::sax_parse(text_.begin(), text_.end(), &sax); });
    // A depth refusal leaves the position at 0 and so keeps the reason Parse has already stored.
    if (!value && sax.errorPosition() > 0) {
        strError_ = "syntax error at " + LineAndColumn(text_, sax.errorPosition());
    }
    return value;
}
