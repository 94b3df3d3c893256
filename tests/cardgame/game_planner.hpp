#pragma once
// Plans a whole game for a known deck: the answers a player types and what
// the game must end with. It follows the rules of the patience as a player
// knows them, independently of the game's own code, so a run of the real
// game with these answers can be checked against it.
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue.hpp"
#include "game_state.hpp"

namespace zorivan_test {

enum class Result { kWin, kLoss, kUnfinished };

struct Plan {
  std::vector<std::string> answers;  // every line typed, in order
  Result result = Result::kUnfinished;
  bool lastCardHeld = false;         // the 52nd card waited for a slot and was never shown
  bool heldCardPlacedLater = false;  // a held card went into a slot emptied by a later play
  std::array<std::optional<std::string>, cardgame::kSlots>
      tableau{};  // descriptors showing at the end
};

inline int pointsOfDescriptor(const std::string& d) {
  return std::stoi(d.substr(5, 2));
}

class Planner {
 public:
  // `deck` is the shuffled deck; `choice` seeds which play is made when
  // several are possible.
  Planner(const cardgame::Deck& deck, unsigned choice) : rng_(choice) {
    const auto letters = cardgame::fillRankLetters();
    for (std::size_t i = 0; i < deck.size(); ++i)
      cards_[i] = cardgame::descriptorOf(cardgame::cardCode(deck[i], letters));
  }

  Plan plan() {
    for (int s = 0; s < cardgame::kSlots; ++s)
      plan_.tableau[static_cast<std::size_t>(s)] = cards_[drawn_++];
    while (plan_.result == Result::kUnfinished && plan_.answers.size() < 2000) step();
    return plan_;
  }

 private:
  static constexpr std::array<const char*, cardgame::kSlots> kNames = {"Q1", "Q2", "Q3", "W1", "W2",
                                                                       "W3", "E1", "E2", "E3"};

  void step() {
    std::vector<std::vector<int>> plays = possiblePlays();
    if (plays.empty()) return askForRefill();
    const auto& chosen =
        plays[std::uniform_int_distribution<std::size_t>(0, plays.size() - 1)(rng_)];
    for (int slot : chosen) {
      plan_.answers.push_back(kNames[static_cast<std::size_t>(slot)]);
      plan_.tableau[static_cast<std::size_t>(slot)].reset();
    }
    if (chosen.size() == 2) plan_.answers.push_back("");
    stuck_ = false;
  }

  std::vector<std::vector<int>> possiblePlays() const {
    std::vector<std::vector<int>> plays;
    for (int a = 0; a < cardgame::kSlots; ++a)
      for (int b = a + 1; b < cardgame::kSlots; ++b) {
        if (points(a) && points(b) && *points(a) + *points(b) == 11) plays.push_back({a, b});
        for (int c = b + 1; c < cardgame::kSlots; ++c)
          if (points(a) && points(b) && points(c) && *points(a) + *points(b) + *points(c) == 75)
            plays.push_back({a, b, c});
      }
    return plays;
  }

  std::optional<int> points(int slot) const {
    const auto& card = plan_.tableau[static_cast<std::size_t>(slot)];
    return card ? std::optional<int>(pointsOfDescriptor(*card)) : std::nullopt;
  }

  std::optional<int> firstEmpty() const {
    for (int s = 0; s < cardgame::kSlots; ++s)
      if (!plan_.tableau[static_cast<std::size_t>(s)]) return s;
    return std::nullopt;
  }

  // An empty first answer: wins once the deck is through, loses when a card
  // still waits and no play has been made since it was drawn, and otherwise
  // places the waiting card and fills the empty slots from the deck.
  void askForRefill() {
    plan_.answers.push_back("");
    if (exhausted_) return void(plan_.result = Result::kWin);
    if (drawn_ == cardgame::kCardsInDeck) return void(exhausted_ = true);
    if (held_) {
      if (stuck_) return void(plan_.result = Result::kLoss);
      place(*heldCard_);
      plan_.heldCardPlacedLater = true;
      held_ = false;
    }
    fill();
  }

  void fill() {
    while (drawn_ < cardgame::kCardsInDeck) {
      const std::string card = cards_[drawn_++];
      if (!firstEmpty()) {
        held_ = stuck_ = true;
        heldCard_ = card;
        plan_.lastCardHeld = drawn_ == cardgame::kCardsInDeck;
        return;
      }
      place(card);
    }
    exhausted_ = true;
  }

  void place(const std::string& card) {
    plan_.tableau[static_cast<std::size_t>(*firstEmpty())] = card;
  }

  std::array<std::string, cardgame::kCardsInDeck> cards_;
  std::mt19937 rng_;
  Plan plan_;
  std::size_t drawn_ = 0;
  bool held_ = false;
  bool stuck_ = false;
  bool exhausted_ = false;
  std::optional<std::string> heldCard_;
};

}  // namespace zorivan_test
