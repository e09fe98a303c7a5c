/*
 * Stores and looks up table cells in rows that grow only as fields are set, so a lookup checks the
 * grid's bounds first and then the row's own length.
 */
#include "core/CsvGrid.h"

#include <cassert>

CsvGrid::CsvGrid(int columns, int rows)
    : columns_(columns < 0 ? 0 : columns), rows_(rows < 0 ? 0 : rows), rowsCells_(static_cast<size_t>(rows_)) {}

const std::string* CsvGrid::cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return nullptr;
    const auto& cells = rowsCells_[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) >= cells.size()) return nullptr;
    const auto& c = cells[static_cast<size_t>(column)];
    return c ? &*c : nullptr;
}

void CsvGrid::Set(int column, int row, std::string text) {
    assert(column >= 0 && row >= 0 && column < columns_ && row < rows_);
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    auto& cells = rowsCells_[static_cast<size_t>(row)];
    // Setting column 3 in an empty row makes four cells; columns 0 to 2 stay absent until set.
    if (static_cast<size_t>(column) >= cells.size()) cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = std::move(text);
}
