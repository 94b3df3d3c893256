#pragma once
// Everything one game knows. A new game starts by assigning a fresh value,
// so nothing of an earlier game survives.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue.hpp"

namespace cardgame {

inline constexpr int kSlots = 9;
inline constexpr int kTableauRows = 3;
inline constexpr int kAnswers = 3;

// Deck position p (1-52) is element p - 1: the index of the p-th card dealt.
using Deck = std::array<std::int16_t, kCardsInDeck>;

// The card drawn last, with the fields the card face is drawn from.
struct CurrentCard {
  std::string descriptor;
  char face = ' ';
  int suitCode = 0;
  int colour = 0;
};

struct SlotState {
  std::string descriptor;  // the card last put here; kept after its removal
  bool empty = false;      // its card was taken by a play and not replaced
};

// One answer of a play and the slot it named, if it named one.
struct Selection {
  std::string answer;
  std::optional<int> slot;  // index in slot order
  int points = 0;
};

struct GameState {
  RankLetters rankLetters{};
  Deck deck{};
  int cardsDrawn = 0;
  CurrentCard current;
  std::array<SlotState, kSlots> slots{};
  std::array<int, kTableauRows> dealCounters{};
  std::array<Selection, kAnswers> play{};  // the play being asked; cleared before each
  bool refillMode = false;
  bool cardHeld = false;
  bool stuck = false;
  bool deckExhausted = false;
};

}  // namespace cardgame
