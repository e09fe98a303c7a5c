/*
 * Formats a table error as one text; without a line, the column is dropped too.
 */
#include "core/CsvError.h"

#include <fmt/format.h>

std::string CsvError::Describe() const {
    if (line <= 0) return fmt::format("{}: {}", file, message);
    if (column <= 0) return fmt::format("{}:{}: {}", file, line, message);
    return fmt::format("{}:{}:{}: {}", file, line, column, message);
}
