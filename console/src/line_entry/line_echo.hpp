#pragma once
// The screen side of line entry: where each character of the typed line
// stands, and keeping those cells equal to the line. The line runs on from
// its start to column 80 and continues in column 1 of the next row; at the
// bottom of the text window the window scrolls up to make that row.
#include <cstddef>
#include <string_view>
#include <vector>

#include "console/screen.hpp"

namespace console {

class LineEcho {
 public:
  struct Place {
    int row;
    int col;
    friend bool operator==(const Place&, const Place&) = default;
  };

  // The typed line starts at the cursor, or in column 1 of the next row
  // when `startsOnNextRow` (a character just written in column 80 left the
  // cursor waiting there).
  LineEcho(Screen& screen, bool startsOnNextRow);

  // Shows `text` from index `from` on; cells of a longer line of
  // `oldLength` characters that are past the end become blanks.
  void show(std::string_view text, std::size_t from, std::size_t oldLength);
  // Puts the cursor at edit position `position` of a line that has been shown.
  void placeCursor(std::size_t position);

  // The cell of character `index` (its row must have been made by show).
  Place cellOf(std::size_t index) const;
  // Where the cursor stands for edit position `position`: the cell of that
  // index, or, when it would open a row not yet made, column 80 of the last
  // row (where a character written in column 80 leaves the cursor).
  Place cursorPlace(std::size_t position) const;

 private:
  std::size_t rowIndexOf(std::size_t index) const;
  void makeRows(std::size_t count);
  void scrollUp();

  Screen& screen_;
  std::size_t startOffset_;  // columns from column 1 of rows_[0] to the start, 0-80
  std::vector<int> rows_;    // the screen row of each row the line has reached
};

}  // namespace console
