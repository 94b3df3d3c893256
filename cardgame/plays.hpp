#pragma once
// A play: the answers that name its cards, the judgement, the removal.
//
// A play is judged only on what it named itself. A pair needs its first two
// answers to name slots, a triplet all three; every slot named must still
// hold a card and be named once. Anything else is refused, and a refused
// play changes no slot.
#include <string>

#include "console/console.hpp"
#include "game_state.hpp"

namespace cardgame {

enum class Verdict { kPair, kTriplet, kRefused };

inline constexpr int kPairPoints = 11;
inline constexpr int kTripletPoints = 75;

// The selection an answer makes: the slot it names (one of the nine
// designations exactly) and that slot's points, or nothing.
Selection selectAnswer(std::string answer, const GameState& game);

Verdict judgePlay(const GameState& game);

// Wipes the named cards (the last named first), marks their slots empty and
// clears the stuck mark.
void removeCards(console::Console& con, GameState& game);

}  // namespace cardgame
