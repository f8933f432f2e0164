#pragma once

#include <string>

/// What every data table shares: the id of "no row" and the report of a missing one.
class Table_Base {
public:
    /// The id that stands for "no row"; looking it up is not an error.
    static constexpr int EMPTY = -999;

    /// Logs the lookup of an id that a table lacks ("Table_shop is null [ id = 99, " and the call stack).
    static void LogMissingRow(const std::string& strTableName_, int id_);
};
