#pragma once
// Typed reading of one table's grid, with errors that name the file, line and column. Numbers are
// read the same way on every device, whatever its language settings: optional blanks around the
// value, an optional sign, and for reals a point as the decimal separator and an optional exponent.
#include "core/CsvError.h"
#include "core/CsvGrid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CsvRowReader {
public:
    // `file` is the name used in error messages; `fieldsPerLine` the fields a data line must have.
    CsvRowReader(const CsvGrid& grid, std::string file, int fieldsPerLine);

    // The rows that hold data: every line after the header whose first cell is present and not
    // empty (blank lines, the empty last line and lines starting with a comma are skipped).
    std::vector<int> DataRows() const;

    std::optional<CsvError> Int(int column, int row, int& out) const;
    std::optional<CsvError> Float(int column, int row, float& out) const;

    // An error at a cell (1-based line and column in the message's place).
    CsvError ErrorAt(int column, int row, std::string message) const;
    // An error about the table as a whole, placed at the given row (or the file when row < 0).
    CsvError ErrorAtRow(int row, std::string message) const;
    // The header text of a column, or "column N" when the header has none.
    std::string ColumnName(int column) const;
    const std::string& file() const { return file_; }

    static std::optional<int> ParseInt(std::string_view text);
    // Finite values only: "inf" and "nan" are refused like any other malformed text.
    static std::optional<float> ParseFloat(std::string_view text);

private:
    const std::string* CellOrError(int column, int row, std::optional<CsvError>& error) const;

    const CsvGrid& grid_;
    std::string file_;
    int fieldsPerLine_;
};
