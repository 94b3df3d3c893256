/*
 * Draws card faces into the nine fixed slot places, wipes them, and chooses the slot for each new
 * card. During the deal the slot comes from per-row counters in GameState; during refill it is the
 * first slot marked empty. A face is five rows of edge, blanks and edge, with the suit character
 * in the middle and the face character at two corners. A label is written under it only during the
 * deal. Each placement records the current card's descriptor in its slot, which is where plays
 * later read points from.
 */
#include "tableau.hpp"

#include <string>

#include "console/failure.hpp"

namespace cardgame {
namespace {

constexpr char kLeftHalfBlock = static_cast<char>(221);
constexpr char kRightHalfBlock = static_cast<char>(222);
constexpr std::string_view kCardBlanks = "     ";
constexpr std::string_view kAreaBlanks = "       ";

using console::colour::kBlack;
constexpr int kLabelColour = console::colour::kYellow;

constexpr double kCardToneHertz = 12500;
constexpr double kCardToneTicks = 0.5;

void writeAt(console::Console& con, int row, int col, std::string_view text) {
  con.moveCursor(row, col);
  con.writeText(text);
  con.endLine();
}

void drawBlankFace(console::Console& con, CardPosition at) {
  const std::string row = kLeftHalfBlock + std::string(kCardBlanks) + kRightHalfBlock;
  con.setColours(kCardEdgeColour, kCardFaceColour);
  for (int r = at.row; r < at.row + kCardRows; ++r) writeAt(con, r, at.col, row);
}

void drawMarks(console::Console& con, const CurrentCard& card, CardPosition at) {
  con.setColours(card.colour, kCardFaceColour);
  writeAt(con, at.row + 2, at.col + 3, std::string(1, static_cast<char>(card.suitCode)));
  writeAt(con, at.row, at.col + 1, std::string(1, card.face));
  writeAt(con, at.row + 4, at.col + 5, std::string(1, card.face));
}

// The designation's letter, then its digit as a number: "Q 1 ".
void drawLabel(console::Console& con, int slot, CardPosition at) {
  const std::string_view designation = kSlotPlaces[static_cast<std::size_t>(slot)].designation;
  con.moveCursor(at.row + kCardRows, at.col + 2);
  con.setColours(kLabelColour, kBlack);
  con.writeText(designation.substr(0, 1));
  // The digit's character minus '0' gives its number, so "Q1" writes Q and then 1.
  con.writeNumber(static_cast<float>(designation[1] - '0'));
  con.endLine();
}

void placeInSlot(GameState& game, int slot) {
  game.slots[static_cast<std::size_t>(slot)].descriptor = game.current.descriptor;
}

}  // namespace

std::optional<int> slotNamed(std::string_view answer) {
  for (std::size_t i = 0; i < kSlotPlaces.size(); ++i) {
    // The comparison is exact and case distinct: "q1" and "Q1 " name no slot.
    if (kSlotPlaces[i].designation == answer) return static_cast<int>(i);
  }
  return std::nullopt;
}

void drawCardFace(console::Console& con, const CurrentCard& card, CardPosition at,
                  std::optional<int> labelOf) {
  drawBlankFace(con, at);
  drawMarks(con, card, at);
  if (labelOf) drawLabel(con, *labelOf, at);
  con.tone(kCardToneHertz, kCardToneTicks);
}

void wipeCardArea(console::Console& con, CardPosition at) {
  con.setColours(kBlack, kBlack);
  for (int r = at.row; r < at.row + kCardRows; ++r) {
    con.moveCursor(r, at.col);
    con.writeText(kAreaBlanks);
  }
}

bool dealCurrentCard(console::Console& con, GameState& game) {
  int row = 0;
  while (row < kTableauRows - 1 && game.dealCounters[static_cast<std::size_t>(row)] >= 3) ++row;
  int& counter = game.dealCounters[static_cast<std::size_t>(row)];
  if (counter >= 3) throw console::illegalFunctionCall();  // the tableau is dealt already
  const int slot = row * 3 + counter;
  drawCardFace(con, game.current, kSlotPlaces[static_cast<std::size_t>(slot)].card, slot);
  ++counter;
  placeInSlot(game, slot);
  return game.dealCounters[kTableauRows - 1] == 3;
}

bool refillWithCurrentCard(console::Console& con, GameState& game) {
  for (int slot = 0; slot < kSlots; ++slot) {
    SlotState& state = game.slots[static_cast<std::size_t>(slot)];
    if (!state.empty) continue;
    placeInSlot(game, slot);
    // No label is drawn, because the one from the deal still stands under the slot; wipeCardArea
    // left it.
    drawCardFace(con, game.current, kSlotPlaces[static_cast<std::size_t>(slot)].card);
    state.empty = false;
    return true;
  }
  return false;
}

}  // namespace cardgame
