#pragma once
// Test helpers for reading the screen model.
#include <ostream>
#include <string>

#include "console/screen.hpp"

namespace testing_support {

// The codes of a row from `col` on, with trailing blanks removed.
inline std::string rowFrom(const console::Screen& screen, int row, int col = 1) {
  std::string text = screen.rowText(row).substr(col - 1);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct Position {
  int row;
  int col;
  friend bool operator==(const Position&, const Position&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Position& p) {
    return out << "(row " << p.row << ", col " << p.col << ")";
  }
};

inline Position cursorOf(const console::Screen& screen) {
  return {screen.row(), screen.col()};
}

}  // namespace testing_support
