#pragma once

#include <string>

/// Base of the data tables: read-only rows loaded once from the data bundle.
class Table_Base {
public:
    /// The id that stands for "no row"; looking it up is not an error.
    static constexpr int EMPTY = -999;

    virtual ~Table_Base() = default;

    /// Runs once after the table is loaded and linked; the shipped tables need nothing here.
    virtual void Init() {}

    /// Logs the lookup of an id that a table lacks ("Table_shop is null [ id = 99, " and the call stack).
    static void LogMissingRow(const std::string& strTableName_, int id_);
};
