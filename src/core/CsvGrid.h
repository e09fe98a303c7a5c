#pragma once
// The cells of a CSV text, indexed [column, row] as the reader walks them: column x of line y. The
// grid is one column wider than the longest line and one row taller than the number of lines; a
// cell that no field reached is absent (nullptr), which is not the same as an empty field.
#include <optional>
#include <string>
#include <vector>

class CsvGrid {
public:
    CsvGrid() = default;
    CsvGrid(int columns, int rows);

    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    // The index of the last row (rowCount − 1); -1 for an empty grid.
    int lastRowIndex() const { return rows_ - 1; }

    // The cell's text, or nullptr when absent or outside the grid.
    const std::string* cell(int column, int row) const;
    void Set(int column, int row, std::string text);

private:
    int columns_ = 0;
    int rows_ = 0;
    // Kept per row, each row only as long as the fields it holds: a text of a few long lines and
    // many short ones costs what it holds, not columns × rows.
    std::vector<std::vector<std::optional<std::string>>> rowsCells_;
};
