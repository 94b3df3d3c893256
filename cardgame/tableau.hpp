#pragma once
// The nine slots of the tableau: where they are, drawing a card face into
// one and wiping it out, and where a newly drawn card goes.
#include <array>
#include <optional>
#include <string_view>

#include "console/colour.hpp"
#include "console/console.hpp"
#include "game_state.hpp"

namespace cardgame {

struct CardPosition {
  int row;
  int col;
};

// A slot's fixed data: its designation (row letter, column digit) and the
// top-left cell of its card face. The label stands 5 rows down, 2 columns in.
struct SlotPlace {
  std::string_view designation;
  CardPosition card;
};

inline constexpr std::array<SlotPlace, kSlots> kSlotPlaces = {{
    {"Q1", {2, 10}},
    {"Q2", {2, 20}},
    {"Q3", {2, 30}},
    {"W1", {10, 10}},
    {"W2", {10, 20}},
    {"W3", {10, 30}},
    {"E1", {18, 10}},
    {"E2", {18, 20}},
    {"E3", {18, 30}},
}};

// A card face: blue edges on white.
inline constexpr int kCardEdgeColour = console::colour::kBlue;
inline constexpr int kCardFaceColour = console::colour::kWhite;

inline constexpr int kCardRows = 5;
inline constexpr int kCardCols = 7;

// The slot an answer names: exactly one of the nine designations.
std::optional<int> slotNamed(std::string_view answer);

// Draws `card` with its top-left cell at `at`, and the label of `slot` under
// it when one is given; then the card's tone.
void drawCardFace(console::Console& con, const CurrentCard& card, CardPosition at,
                  std::optional<int> labelOf = std::nullopt);

// Blanks the five rows of a card face in black; the label stays.
void wipeCardArea(console::Console& con, CardPosition at);

// Puts the current card into the next slot of the deal, with its label.
// True when that was the ninth card.
bool dealCurrentCard(console::Console& con, GameState& game);

// Puts the current card into the first empty slot in slot order.
// False, with nothing written, when no slot is empty.
bool refillWithCurrentCard(console::Console& con, GameState& game);

}  // namespace cardgame
