#pragma once
// Golden screens: a region of the screen model as text, one line of
// characters and one line of colours per row, compared with a file in
// golden/. Set ZORIVAN_WRITE_GOLDEN=1 to write the files instead.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/screen.hpp"

namespace zorivan_test {

struct Region {
  int firstRow = 1;
  int lastRow = console::Screen::kRows;
  int firstCol = 1;
  int lastCol = console::Screen::kCols;
};

// Colour letters: attribute (background * 16 + foreground) to one character.
struct ColourLetter {
  std::uint8_t attr;
  char letter;
};
inline constexpr std::array<ColourLetter, 11> kColourLetters = {{
    {0x07, '.'},  // white on black, the start-up colours
    {0x00, 'k'},  // black on black
    {0x01, 'b'},  // blue on black
    {0x02, 'g'},  // green on black
    {0x04, 'r'},  // red on black
    {0x0E, 'y'},  // yellow on black
    {0x71, 'E'},  // blue on white: card edges
    {0x74, 'R'},  // red on white: red marks
    {0x70, 'K'},  // black on white: black marks
    {0x77, 'W'},  // white on white
    {0x0F, 'w'},  // bright white on black
}};

inline std::string legend() {
  std::string text = "# colours:";
  for (const ColourLetter& c : kColourLetters) {
    std::ostringstream entry;
    entry << ' ' << c.letter << '=' << std::hex << (c.attr >> 4) << (c.attr & 15);
    text += entry.str();
  }
  return text + " ?=other\n";
}

inline char colourLetter(std::uint8_t attr) {
  for (const ColourLetter& c : kColourLetters) {
    if (c.attr == attr) return c.letter;
  }
  return '?';
}

// Code page 437 codes the game shows, as UTF-8; other codes above 126 or
// below 32 show as '?'.
inline std::string glyph(std::uint8_t code) {
  switch (code) {
    case 3:
      return "\u2665";
    case 4:
      return "\u2666";
    case 5:
      return "\u2663";
    case 6:
      return "\u2660";
    case 221:
      return "\u258C";
    case 222:
      return "\u2590";
    default:
      return code >= 32 && code < 127 ? std::string(1, static_cast<char>(code)) : "?";
  }
}

inline std::string renderRegion(const console::Screen& screen, Region region) {
  std::ostringstream out;
  out << "# rows " << region.firstRow << "-" << region.lastRow << ", columns " << region.firstCol
      << "-" << region.lastCol << "\n"
      << legend();
  for (int row = region.firstRow; row <= region.lastRow; ++row) {
    std::string text, colours;
    for (int col = region.firstCol; col <= region.lastCol; ++col) {
      text += glyph(screen.cell(row, col).ch);
      colours += colourLetter(screen.cell(row, col).attr);
    }
    char number[8];
    std::snprintf(number, sizeof number, "%02d", row);
    out << number << " |" << text << "|\n   |" << colours << "|\n";
  }
  return out.str();
}

inline std::filesystem::path goldenPath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".txt");
}

inline void expectGolden(const console::Screen& screen, const std::string& name,
                         Region region = {}) {
  const std::string actual = renderRegion(screen, region);
  const auto path = goldenPath(name);
  if (const char* write = std::getenv("ZORIVAN_WRITE_GOLDEN"); write && std::string(write) == "1") {
    std::ofstream(path) << actual;
    return;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), actual) << "golden " << name;
}

}  // namespace zorivan_test
