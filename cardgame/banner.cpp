/*
 * Spells the word as five text rows of block letters, builds those rows once and caches them, and
 * draws them under a heading in a chosen colour. spell joins each letter's row with a two-space
 * gap. bannerRows keeps the result for every later call. drawBanner writes the heading and then
 * the glyph rows below it. flashBanner draws the banner three times in falling colours, pausing
 * after each drawing.
 */
#include "banner.hpp"

#include <map>

#include "console/colour.hpp"
#include "pauses.hpp"

namespace cardgame {
namespace {

// Widths are 5+3+3+3+5+3+5 = 27, plus six gaps of 2, so 39 columns; from column 41 the rows end at
// column 79.
constexpr std::string_view kWord = "ZORIVAN";
constexpr std::string_view kLetterGap = "  ";
constexpr int kHeadingRow = 16;
constexpr int kCol = 41;

using Glyph = std::array<std::string_view, kBannerRows>;

// Letters of straight strokes are 3 columns wide; slanting strokes step one
// column per row in letters 5 columns wide.
const std::map<char, Glyph> kGlyphs = {
    {'Z', {"IIIII", "   I ", "  I  ", " I   ", "IIIII"}},
    {'O', {"III", "I I", "I I", "I I", "III"}},
    {'R', {"III", "I I", "III", "II ", "I I"}},
    {'I', {"III", " I ", " I ", " I ", "III"}},
    {'V', {"I   I", "I   I", "I   I", " I I ", "  I  "}},
    {'A', {"III", "I I", "III", "I I", "I I"}},
    {'N', {"I   I", "II  I", "I I I", "I  II", "I   I"}},
};

std::array<std::string, kBannerRows> spell(std::string_view word) {
  std::array<std::string, kBannerRows> rows;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // at() throws std::out_of_range for a letter with no glyph in the map.
    const Glyph& glyph = kGlyphs.at(word[i]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // The gap goes before every letter but the first, so no row has a trailing gap.
      if (i > 0) rows[r] += kLetterGap;
      rows[r] += glyph[r];
    }
  }
  return rows;
}

void drawBanner(console::Console& con, int colour) {
  con.setColours(colour, console::colour::kBlack);
  con.moveCursor(kHeadingRow, kCol);
  con.writeText(kBannerHeading);
  con.endLine();
  const auto& rows = bannerRows();
  // For k = 1..5 the rows land on 18 to 22, so row 17, between the heading and the letters, is
  // never written.
  for (int k = 1; k <= kBannerRows; ++k) {
    con.moveCursor(kHeadingRow + 1 + k, kCol);
    con.writeText(rows[static_cast<std::size_t>(k - 1)]);
    con.endLine();
  }
}

}  // namespace

const std::array<std::string, kBannerRows>& bannerRows() {
  // The function-local static builds the rows on the first call only; later calls return the same
  // array.
  static const std::array<std::string, kBannerRows> rows = spell(kWord);
  return rows;
}

void flashBanner(console::Console& con) {
  constexpr int kFirstColour = console::colour::kWhite;
  constexpr int kColourStep = 3;
  constexpr int kDrawings = 3;
  int colour = kFirstColour;
  // Colours run kWhite, kWhite-3, kWhite-6, and the pause follows every drawing, the last
  // included.
  for (int i = 0; i < kDrawings; ++i) {
    drawBanner(con, colour);
    con.pause(kBannerFlash);
    colour -= kColourStep;
  }
}

}  // namespace cardgame
