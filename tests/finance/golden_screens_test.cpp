// The menu and every worksheet page as first drawn, cell by cell with
// colours and the cursor, against the files in golden/. Run with
// VANTRIX_UPDATE_GOLDEN=1 to rewrite the files after a deliberate change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "finance_harness.hpp"

namespace finance_test {
namespace {

// Cell codes as the file shows them: ASCII as itself, the double line as
// its glyph, anything else as {NN} in hex.
std::string glyph(std::uint8_t code) {
  if (code == 205) return "\u2550";
  if (code >= 32 && code < 127 && code != '{') return std::string(1, static_cast<char>(code));
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "{%02X}", code);
  return buffer;
}

// Colours, one letter per cell: "." 7 on 0, "#" 0 on 7, "b" 1 on 0.
char colourLetter(std::uint8_t attribute) {
  switch (attribute) {
    case 0x07:
      return '.';
    case 0x70:
      return '#';
    case 0x01:
      return 'b';
    default:
      return '?';
  }
}

std::string dump(const console::Screen& screen) {
  std::ostringstream out;
  for (int row = 1; row <= console::Screen::kRows; ++row) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", row);
    out << number << " |";
    for (int col = 1; col <= console::Screen::kCols; ++col) out << glyph(screen.cell(row, col).ch);
    out << "|\n   |";
    for (int col = 1; col <= console::Screen::kCols; ++col) {
      out << colourLetter(screen.cell(row, col).attr);
    }
    out << "|\n";
  }
  out << "cursor row " << screen.row() << " col " << screen.col() << " visible "
      << screen.cursorVisible() << " shape " << screen.cursorShape().first << "-"
      << screen.cursorShape().last << "\n";
  return out.str();
}

std::filesystem::path goldenPath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".txt");
}

void expectGolden(const std::string& name, const console::Screen& screen) {
  const std::string actual = dump(screen);
  const std::filesystem::path path = goldenPath(name);
  if (std::getenv("VANTRIX_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "missing " << path;
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(expected.str(), actual) << "screen differs from " << path;
}

TEST(GoldenScreens, Menu) {
  FinanceRun run;
  run.run("");
  expectGolden("menu", run.screen());
}

class WorksheetPage : public ::testing::TestWithParam<char> {};

TEST_P(WorksheetPage, AsFirstDrawn) {
  const char letter = GetParam();
  FinanceRun run;
  run.run({std::string(1, letter).c_str(), "\r"});
  expectGolden(std::string("worksheet_") + letter, run.screen());
}

INSTANTIATE_TEST_SUITE_P(Worksheets, WorksheetPage, ::testing::Range('a', 'm'),
                         [](const auto& info) { return std::string(1, info.param); });

}  // namespace
}  // namespace finance_test
