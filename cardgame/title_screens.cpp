/*
 * Writes the title screen and the instructions and returns each raw answer for the caller to
 * judge. askReadyToProceed clears the screen, writes the title lines tabbed to column 27 and the
 * notice lines from column 1, then asks its question. askReadyToPlay does not clear the screen.
 * Its instructions follow on from wherever the cursor was left, so it is meant to come after
 * askReadyToProceed. Both questions go through lineEntry, and neither function looks at the
 * answer.
 */
#include "title_screens.hpp"

#include <array>
#include <string_view>

namespace cardgame {
namespace {

constexpr int kTitleCol = 27;

// From column 27: the title, the two byline rows, the date.
constexpr std::array<std::string_view, 4> kTitleLines = {
    "ZORIVAN SOLITAIRE CARD GAME",
    "            BY",
    "     THE PRODUCT GROUP",
    "        July, 1988",
};

// From column 1, after the title; empty texts are empty lines.
constexpr std::array<std::string_view, 9> kNoticeLines = {
    "",
    "",
    "             IN ORDER TO PLAY THIS GAME, YOUR CapsLock MUST BE ON!",
    "",
    "                      PLEASE KEY YOUR CapsLock ON NOW!",
    "",
    "",
    "",
    "",
};

constexpr std::string_view kProceedQuestion =
    "                     ARE YOU READY TO PROCEED  (Y/N)  ";

constexpr std::array<std::string_view, 23> kInstructions = {
    "    In this game of solitaire, the computer will deal three rows, each",
    "of which consists of three cards. The play is commenced by the player",
    "selecting two cards, from the ones showing that add up to eleven. The",
    "ACES count as 1, and picture cards cannot be used to make a pair that",
    "adds up to eleven. The picture cards are discarded in triplets, con-",
    "sisting of one JACK, one QUEEN, and one KING of any suit.",
    "",
    "    The process of selecting a card is as follows:",
    "        When asked for the Play No. of the first card, type in its",
    "        designation (found below the card) ie Q2 and hit the ENTER",
    "        key. You will then be asked for the second card which you ",
    "        enter the same way. When asked for the third card, which is",
    "        only used on picture triplets, enter it if you are playing",
    "        triplets, or if you are playing numbered pairs (adding up",
    "        to eleven) press the enter key. If you have no play on the",
    "        first card, press the enter key and the computer will fill",
    "        in the blank spaces your previous plays have produced.",
    "",
    "    If the board is full (all nine spaces with cards), and you don't",
    "have a play press the enter key. The computer will inform you that ",
    "that you have lost the game. To win the game you have to go through ",
    "the entire deck.",
    "",
};

constexpr std::string_view kPlayQuestion = "Are you ready to play (Y/N) ";

template <std::size_t N>
void writeLines(console::Console& con, const std::array<std::string_view, N>& lines,
                int fromCol = 1) {
  for (std::string_view line : lines) {
    // Column 1 needs no tab; lines written there start wherever the previous endLine left the
    // cursor.
    if (fromCol > 1) con.tabTo(fromCol);
    con.writeText(line);
    con.endLine();
  }
}

}  // namespace

std::string askReadyToProceed(console::Console& con) {
  con.clearScreen();
  // The notice lines end with four empty texts, so the proceed question stands four lines below
  // the last notice.
  writeLines(con, kTitleLines, kTitleCol);
  writeLines(con, kNoticeLines);
  return con.lineEntry(kProceedQuestion);
}

std::string askReadyToPlay(console::Console& con) {
  // The instructions end with an empty text, so the play question appears one line below them.
  writeLines(con, kInstructions);
  return con.lineEntry(kPlayQuestion);
}

}  // namespace cardgame
