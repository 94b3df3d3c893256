#pragma once
// One game, from the shuffle to the win or loss message, as steps that hand
// over to each other.
#include "console/console.hpp"
#include "game_state.hpp"

namespace cardgame {

enum class Step { kStart, kNextCard, kAfterCard, kPlay, kRefusal, kRefill, kWin, kLoss, kOver };

// Plays a game on a freshly set up state (rank letters and ordered deck) and
// a cleared screen. Returns once the win or loss message is written.
void playOneGame(console::Console& con, GameState& game);

}  // namespace cardgame
