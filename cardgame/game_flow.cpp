/*
 * Asks the two opening questions, then plays games on one GameState until the replay answer is
 * neither "Y" nor "y". Each way out leaves through endRun.
 */
#include "game_flow.hpp"

#include "console/colour.hpp"
#include "deck.hpp"
#include "game_state.hpp"
#include "game_steps.hpp"
#include "title_screens.hpp"

namespace cardgame {
namespace {

constexpr int kReplayRow = 9;
constexpr int kReplayCol = 50;
using console::colour::kBlack;
using console::colour::kYellow;
constexpr std::string_view kReplayQuestion = "Another game (Y/N) ";

[[noreturn]] void endRun(console::Console& con) {
  con.clearScreen();
  con.endProgram(0);
}

// A game from a fresh state on a cleared screen, ending in its message.
void playNewGame(console::Console& con, GameState& game) {
  // Assigning a fresh state drops every slot, counter and flag of the earlier game before
  // setUpDeck refills the rank letters and orders the deck.
  game = GameState{};
  con.clearScreen();
  setUpDeck(game);
  playOneGame(con, game);
}

std::string askAnotherGame(console::Console& con) {
  con.moveCursor(kReplayRow, kReplayCol);
  con.setColours(kYellow, kBlack);
  return con.lineEntry(kReplayQuestion);
}

}  // namespace

bool answerProceeds(std::string_view answer) {
  return answer == "Y";
}
bool answerDeclinesPlay(std::string_view answer) {
  return answer == "N";
}
bool answerReplays(std::string_view answer) {
  return answer == "Y" || answer == "y";
}

void runZorivan(console::Console& con) {
  if (!answerProceeds(askReadyToProceed(con))) endRun(con);
  // Only an exact "N" stops here: "n", "y" or an empty answer all go on to the games.
  if (answerDeclinesPlay(askReadyToPlay(con))) endRun(con);
  GameState game;
  do {
    playNewGame(con, game);
  } while (answerReplays(askAnotherGame(con)));
  endRun(con);
}

}  // namespace cardgame
