/*
 * Turns the text cells of a CsvGrid into checked numbers. A caller takes its rows from DataRows,
 * then reads fields with Int or Float, which fetch the cell, parse all of it and either fill the
 * output or return a CsvError. Rows and columns count from 0 as in the grid; the errors shift them
 * to 1-based positions.
 */
#include "core/CsvRowReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a leading '-' but not '+': strip one '+' and make sure no second sign follows.
bool StripPlus(std::string_view& text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
    }
    return true;
}

}  // namespace

CsvRowReader::CsvRowReader(const CsvGrid& grid, std::string file, int fieldsPerLine)
    : grid_(grid), file_(std::move(file)), fieldsPerLine_(fieldsPerLine) {}

std::vector<int> CsvRowReader::DataRows() const {
    std::vector<int> rows;
    // Row 0 holds the column names and the last grid row is the spare one below the text. Three
    // lines of text make four grid rows, last index 3, so rows 1 and 2 are looked at.
    for (int r = 1; r < grid_.lastRowIndex(); ++r) {
        const std::string* first = grid_.cell(0, r);
        // Blank lines drop out here, but a first field holding just a space counts as data and
        // then fails to parse.
        if (first && !first->empty()) rows.push_back(r);
    }
    return rows;
}

std::optional<int> CsvRowReader::ParseInt(std::string_view text) {
    text = Trim(text);
    // Emptiness is tested after the sign is stripped, so a lone '+' is refused like a blank field.
    if (!StripPlus(text) || text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" yields 12 but stops before the end, and a number too large for int sets ec; both are
    // refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> CsvRowReader::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!StripPlus(text) || text.empty()) return std::nullopt;
    float value = 0.f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which would slip through later range checks.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string CsvRowReader::ColumnName(int column) const {
    const std::string* header = grid_.cell(column, 0);
    if (header && !Trim(*header).empty()) return std::string(Trim(*header));
    return fmt::format("column {}", column + 1);
}

CsvError CsvRowReader::ErrorAt(int column, int row, std::string message) const {
    return CsvError{file_, row + 1, column + 1, std::move(message)};
}

CsvError CsvRowReader::ErrorAtRow(int row, std::string message) const {
    return CsvError{file_, row < 0 ? 0 : row + 1, 0, std::move(message)};
}

const std::string* CsvRowReader::CellOrError(int column, int row, std::optional<CsvError>& error) const {
    const std::string* text = grid_.cell(column, row);
    if (!text)
        error = ErrorAt(column, row,
                        fmt::format("no value for '{}': each data line needs {} fields", ColumnName(column),
                                    fieldsPerLine_));
    return text;
}

// `out` is written only on success.
std::optional<CsvError> CsvRowReader::Int(int column, int row, int& out) const {
    std::optional<CsvError> error;
    const std::string* text = CellOrError(column, row, error);
    if (!text) return error;
    if (auto value = ParseInt(*text)) {
        out = *value;
        return std::nullopt;
    }
    return ErrorAt(column, row, fmt::format("'{}' is not a whole number (column '{}')", *text, ColumnName(column)));
}

std::optional<CsvError> CsvRowReader::Float(int column, int row, float& out) const {
    std::optional<CsvError> error;
    const std::string* text = CellOrError(column, row, error);
    if (!text) return error;
    if (auto value = ParseFloat(*text)) {
        out = *value;
        return std::nullopt;
    }
    return ErrorAt(column, row,
                   fmt::format("'{}' is not a number (column '{}'; write decimals with a point, e.g. 1.5)", *text,
                               ColumnName(column)));
}
