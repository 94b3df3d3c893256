#pragma once
// The banner beside the tableau: a heading and ZORIVAN in block letters made
// of the letter I, flashed white, red and blue while a card is dealt.
#include <array>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace cardgame {

inline constexpr int kBannerRows = 5;

// The heading: four blanks, three asterisks, three blanks, the authors in
// the possessive (17 characters), three blanks, three asterisks.
inline constexpr std::string_view kBannerHeading = "    ***    PRODUCT GROUP'S    ***";

// The five rows of the block letters, all the same width.
const std::array<std::string, kBannerRows>& bannerRows();

// Draws the heading on row 16 and the block letters on rows 18-22, from
// column 41, in white, red and blue, pausing after each; it stays blue.
void flashBanner(console::Console& con);

}  // namespace cardgame
