#include "core/CsvGrid.h"

#include <cassert>

CsvGrid::CsvGrid(int columns, int rows)
    : columns_(columns < 0 ? 0 : columns), rows_(rows < 0 ? 0 : rows),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {}

const std::string* CsvGrid::cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return nullptr;
    const auto& c = cells_[static_cast<size_t>(row) * columns_ + column];
    return c ? &*c : nullptr;
}

void CsvGrid::Set(int column, int row, std::string text) {
    assert(column >= 0 && row >= 0 && column < columns_ && row < rows_);
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    cells_[static_cast<size_t>(row) * columns_ + column] = std::move(text);
}
