#pragma once
// The menu screen and its table of choices.
#include <optional>

#include "console/console.hpp"

namespace finance {

// The menu's choice field, the one cell the choice entry writes into.
inline constexpr int kChoiceRow = 23;
inline constexpr int kChoiceCol = 40;

// The item chosen by a key code: worksheet 1 to 12, or kExitItem for the
// hand-over to the suite's menu program; nothing for any other code.
inline constexpr int kExitItem = 13;
std::optional<int> menuItemFor(int choiceCode);

// Clears the screen and draws the title bars, the items and the choice line.
// Leaves the cursor hidden, colours 7 on 0.
void drawMenuScreen(console::Console& con);

}  // namespace finance
