/*
 * Builds and shuffles the deck of card indexes held in GameState. Each draw follows the chain
 * index, card code, descriptor, CurrentCard. The current card therefore carries both its
 * descriptor and the face, suit and colour read from fixed positions in it.
 */
#include "deck.hpp"

#include <algorithm>
#include <utility>

#include "console/failure.hpp"
#include "console/number_text.hpp"
#include "shuffle_random.hpp"

namespace cardgame {
namespace {

constexpr std::size_t kFaceAt = 2;
constexpr std::size_t kSuitAt = 3;
constexpr std::size_t kColourAt = 4;

int digitAt(const std::string& descriptor, std::size_t at) {
  return static_cast<int>(console::textToNumber(std::string_view(descriptor).substr(at, 1)));
}

CurrentCard cardOf(std::string descriptor) {
  CurrentCard card;
  card.face = descriptor[kFaceAt];
  card.suitCode = digitAt(descriptor, kSuitAt);
  card.colour = digitAt(descriptor, kColourAt);
  // The descriptor is moved in only after the three fields have been read from it.
  card.descriptor = std::move(descriptor);
  return card;
}

}  // namespace

void setUpDeck(GameState& game) {
  game.rankLetters = fillRankLetters();
  for (int p = 1; p <= kCardsInDeck; ++p)
    game.deck[static_cast<std::size_t>(p - 1)] = static_cast<std::int16_t>(p);
}

void shuffle(Deck& deck, const std::function<float()>& random) {
  constexpr int n = kCardsInDeck;
  for (int i = 1; i <= n; ++i) {
    const double x = random();
    // x = 0.5 gives 26 + 1 = 27; the clamp keeps r within 1-52 should x * 52 reach 52.
    const int r = std::clamp(static_cast<int>(x * n) + 1, 1, n);
    std::swap(deck[static_cast<std::size_t>(i - 1)], deck[static_cast<std::size_t>(r - 1)]);
  }
}

void shuffle(Deck& deck, double secondsSinceMidnight) {
  ShuffleRandom random(secondsSinceMidnight);
  // The lambda holds random by reference, and random lives until this call returns.
  shuffle(deck, [&random] { return random(); });
}

void drawNextCard(GameState& game) {
  if (game.cardsDrawn >= kCardsInDeck) throw console::illegalFunctionCall();
  ++game.cardsDrawn;
  const int index = game.deck[static_cast<std::size_t>(game.cardsDrawn - 1)];
  game.current = cardOf(descriptorOf(cardCode(index, game.rankLetters)));
}

}  // namespace cardgame
