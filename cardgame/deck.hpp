#pragma once
// Setting up, shuffling and drawing from the deck.
#include <functional>

#include "game_state.hpp"

namespace cardgame {

// Fills the rank letter table and puts the deck in order: position p holds
// card index p, so an undisturbed deck deals the hearts from ace to king first.
void setUpDeck(GameState& game);

// For every position i, swaps it with a position drawn from the whole deck:
// r = whole part of (x * 52) + 1, x from `random` in [0, 1).
void shuffle(Deck& deck, const std::function<float()>& random);

// The same with fractions from a generator seeded with `secondsSinceMidnight`.
void shuffle(Deck& deck, double secondsSinceMidnight);

// Raises the cards drawn count and makes the card at that deck position the
// current card. Failure 5 when the deck has been drawn already.
void drawNextCard(GameState& game);

}  // namespace cardgame
