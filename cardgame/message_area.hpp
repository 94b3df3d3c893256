#pragma once
// The message area (rows 4-11 from column 50) and the counter line (row 12).
#include "console/console.hpp"

namespace cardgame {

// Blanks the message area's rows from column 50 to 80 in black and leaves
// the colours red on black, which the questions and messages written next
// rely on.
void clearMessageArea(console::Console& con);

// " n Cards Remaining  " on row 12 from column 50, green on black.
void showCounter(console::Console& con, int remaining);

// "WRONG VALUES" / "TRY AGAIN!" in red on black.
void showRefusal(console::Console& con);

// The win message, yellow on black, and the loss message, red on black;
// both after clearing the message area.
void showWin(console::Console& con);
void showLoss(console::Console& con);

}  // namespace cardgame
