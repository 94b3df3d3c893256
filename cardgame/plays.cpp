/*
 * Turns each answer into a Selection carrying its slot's points, then judges the three selections
 * together against the pair and triplet sums. The named cards are removed only for a pair or a
 * triplet. All three functions work on GameState's play array, which must be filled before
 * judgePlay is called.
 */
#include "plays.hpp"

#include <algorithm>
#include <utility>

#include "tableau.hpp"

namespace cardgame {
namespace {

// Every slot named holds a card and no slot is named twice.
bool namesAreSound(const GameState& game) {
  std::array<bool, kSlots> seen{};
  for (const Selection& s : game.play) {
    if (!s.slot) continue;
    const auto slot = static_cast<std::size_t>(*s.slot);
    if (seen[slot] || game.slots[slot].empty) return false;
    seen[slot] = true;
  }
  return true;
}

bool allNamed(const GameState& game, int count) {
  return std::all_of(game.play.begin(), game.play.begin() + count,
                     [](const Selection& s) { return s.slot.has_value(); });
}

int pointsOfFirst(const GameState& game, int count) {
  int sum = 0;
  for (int k = 0; k < count; ++k) sum += game.play[static_cast<std::size_t>(k)].points;
  return sum;
}

}  // namespace

Selection selectAnswer(std::string answer, const GameState& game) {
  Selection selection;
  selection.slot = slotNamed(answer);
  if (selection.slot) {
    // Points come from the slot's stored descriptor: a slot holding "5C55005" gives 5.
    selection.points = pointsOf(game.slots[static_cast<std::size_t>(*selection.slot)].descriptor);
  }
  selection.answer = std::move(answer);
  return selection;
}

Verdict judgePlay(const GameState& game) {
  if (!namesAreSound(game)) return Verdict::kRefused;
  // A 5 and a 6 give 11, a pair, and then the triplet sum is not tried. A jack, queen and king
  // give 15 + 25 + 35 = 75.
  if (allNamed(game, 2) && pointsOfFirst(game, 2) == kPairPoints) return Verdict::kPair;
  if (allNamed(game, 3) && pointsOfFirst(game, 3) == kTripletPoints) return Verdict::kTriplet;
  return Verdict::kRefused;
}

void removeCards(console::Console& con, GameState& game) {
  for (auto s = game.play.rbegin(); s != game.play.rend(); ++s) {
    if (!s->slot) continue;
    const auto slot = static_cast<std::size_t>(*s->slot);
    wipeCardArea(con, kSlotPlaces[slot].card);
    game.slots[slot].empty = true;
  }
  game.stuck = false;
  con.setColours(kCardEdgeColour, kCardFaceColour);
}

}  // namespace cardgame
