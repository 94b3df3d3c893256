#pragma once
// The program from start to end: title, instructions, games and replays.
#include <string_view>

#include "console/console.hpp"

namespace cardgame {

// How each question's answer is judged: as a whole, case distinct.
bool answerProceeds(std::string_view answer);      // only "Y"
bool answerDeclinesPlay(std::string_view answer);  // only "N"
bool answerReplays(std::string_view answer);       // "Y" or "y"

// Runs the program. Every way out clears the screen and ends the program
// with status 0 (throws console::ProgramEnd).
[[noreturn]] void runZorivan(console::Console& con);

}  // namespace cardgame
