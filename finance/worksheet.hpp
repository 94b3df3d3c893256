#pragma once
// A worksheet as data: the texts of its page, its input fields, its result
// lines, and the one function that computes its answers from the fields.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "console/single.hpp"

namespace finance {

inline constexpr int kMaxFields = 4;
inline constexpr int kFieldWidth = 10;
inline constexpr int kWorksheetCount = 12;

// A constant of a computation, rounded once to the computation's precision.
inline console::Single number(double value) {
  return console::Single::fromDouble(value);
}

// A text of the page, drawn at its row and column; a title shows as a bar
// (0 on 7), everything else in 7 on 0.
struct PageItem {
  int row;
  int col;
  std::string_view text;
  bool title = false;
};

// An input field: the place of its first character, and whether its text
// is read as a percentage (8 reads as 0.08).
struct Field {
  int row;
  int col;
  bool percent = false;
};

// An answer shown as: label, number text and one blank, unit, ten blanks.
struct ResultLine {
  int row;
  int col;
  std::string_view label;
  std::string_view unit;  // " Dollars", " Percent" or empty
};

using FieldValues = std::array<console::Single, kMaxFields>;
using Answers = std::array<console::Single, 2>;  // one per result line
// The answers, or nothing when the inputs are refused.
using Compute = std::optional<Answers> (*)(const FieldValues& values);

struct Worksheet {
  std::span<const PageItem> page;
  std::span<const Field> fields;
  std::span<const ResultLine> results;
  Compute compute;
};

// Worksheet 1 to 12 (menu letters A to L).
const Worksheet& worksheet(int number);

}  // namespace finance
