#pragma once

#include <string_view>

/// One member of a table row as its text must hold it: the checks the game's loader and the content tool
/// run on every row (`TableChecks`).
struct TableField {
    enum class E_Kind {
        NONE = 0,
        /// A whole number that fits an int.
        INTEGER,
        /// A whole number from 0 that fits an int.
        COUNT,
        /// A whole number from 1 that fits an int.
        POSITIVE_COUNT,
        /// Any number above 0 that a float holds.
        POSITIVE_NUMBER,
        /// A text, possibly empty.
        TEXT,
        /// A text with at least one character.
        FILLED_TEXT,
        /// The id of a row of the table `table`.
        ROW_OF,
    };

    std::string_view name;
    E_Kind kind = E_Kind::NONE;
    /// A row without the member is refused; an optional member that is missing reads as zero or empty.
    bool required = true;
    /// For ROW_OF: the table whose row the member names.
    std::string_view table = {};
};
