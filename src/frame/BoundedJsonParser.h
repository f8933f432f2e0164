#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Parses outside input (local records, settings) into a JSON value with a bound on nesting, so that a
/// damaged or hostile file can neither overflow the stack (the CBOR reader recurses, and so does every
/// later copy of a value) nor make the reader throw: every failure is an answer of none with a reason.
class BoundedJsonParser {
public:
    /// The one CBOR value the bytes hold (strict: nothing may follow it); none, with the reason in
    /// `strError_`, when the bytes are not one well-formed value, nest deeper than `nMaxDepth_` arrays and
    /// maps, or declare more elements than the bytes could hold.
    [[nodiscard]] static std::optional<nlohmann::json>
    ParseCbor(std::span<const std::uint8_t> bytes_, std::size_t nMaxDepth_, std::string& strError_);
    /// The value of a JSON text; none when it does not parse or nests deeper than `nMaxDepth_`. The reason
    /// names the line and column of a syntax error and never quotes the text (a settings file holds
    /// secrets).
    [[nodiscard]] static std::optional<nlohmann::json>
    ParseText(std::string_view text_, std::size_t nMaxDepth_, std::string& strError_);
};
