/*
 * Tests the card catalogue and deck. It covers how rank letters are filled, how a deck index
 * becomes a code and a descriptor, and that the catalogue holds each card once. It drives the
 * shuffle with injected fractions or a time-of-day seed, and checks that drawing a card moves the
 * next deck card into the game's current card.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalogue.hpp"
#include "console/failure.hpp"
#include "deck.hpp"

namespace cardgame {
namespace {

TEST(RankLetters, FilledFromTheListWithoutTheBlanks) {
  // Thirteen letters from ace to king, with ten written as T.
  const RankLetters expected = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
  EXPECT_EQ(fillRankLetters(), expected);
}

struct CardCase {
  const char* name;
  int index;
  const char* code;
  const char* descriptor;
};

class CardOfIndex : public testing::TestWithParam<CardCase> {};

TEST_P(CardOfIndex, CodeAndDescriptor) {
  const CardCase& c = GetParam();
  const std::string code = cardCode(c.index, fillRankLetters());
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(descriptorOf(code), c.descriptor);
}

// Indexes run suit by suit: hearts 1-13, diamonds 14-26, clubs 27-39, spades 40-52. For example,
// 37 is 27 plus 10, the eleventh rank J, so JC gives descriptor "JCJ5015": code, face, suit digit,
// colour digit, then two-digit points.
INSTANTIATE_TEST_SUITE_P(Cards, CardOfIndex,
                         testing::Values(CardCase{"AceOfHearts", 1, "AH", "AHA3401"},
                                         CardCase{"TenOfHearts", 10, "TH", "THT3410"},
                                         CardCase{"KingOfHearts", 13, "KH", "KHK3435"},
                                         CardCase{"AceOfDiamonds", 14, "AD", "ADA4401"},
                                         CardCase{"JackOfClubs", 37, "JC", "JCJ5015"},
                                         CardCase{"AceOfSpades", 40, "AS", "ASA6001"},
                                         CardCase{"KingOfSpades", 52, "KS", "KSK6035"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every index has exactly one entry, and each entry's fields agree with its
// card code: face is the rank letter, suit digit 3-6 by suit, red for hearts
// and diamonds, points by rank.
TEST(Catalogue, EveryCardOnceWithFieldsMatchingItsCode) {
  const std::string suits = "HDCS";
  const std::string ranks = "A23456789TJQK";
  const int rankPoints[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 25, 35};
  std::set<std::string> seen;
  for (int index = 1; index <= kCardsInDeck; ++index) {
    const std::string d = descriptorOf(cardCode(index, fillRankLetters()));
    SCOPED_TRACE(d);
    // Seven characters: the two-letter code, the face, the suit digit, the colour digit and two
    // digits of points.
    ASSERT_EQ(d.size(), 7u);
    EXPECT_TRUE(seen.insert(d).second);
    const auto suit = suits.find(d[1]);
    const auto rank = ranks.find(d[0]);
    ASSERT_NE(suit, std::string::npos);
    ASSERT_NE(rank, std::string::npos);
    EXPECT_EQ(d[2], d[0]);
    EXPECT_EQ(d[3], static_cast<char>('3' + suit));
    // Hearts and diamonds, the first two suits, carry colour digit 4; clubs and spades carry 0.
    EXPECT_EQ(d[4], suit < 2 ? '4' : '0');
    EXPECT_EQ(pointsOf(d), rankPoints[rank]);
  }
  // The distinct descriptors number as many as the catalogue's entries, so no entry goes
  // unreached.
  EXPECT_EQ(seen.size(), kCatalogue.size());
}

TEST(Catalogue, IndexOutsideTheDeckIsAFailure) {
  EXPECT_THROW(cardCode(0, fillRankLetters()), console::Failure);
  EXPECT_THROW(cardCode(53, fillRankLetters()), console::Failure);
}

// setUpDeck leaves position p holding index p, as the shuffle tests rely on.
Deck orderedDeck() {
  GameState game;
  setUpDeck(game);
  return game.deck;
}

// Each position is swapped with one drawn from the whole deck: fractions of
// 0 always pick position 1, fractions just below 1 always position 52. Both
// rotate the deck by one, which no shuffle over the unvisited positions does.
TEST(Shuffle, SwapsEveryPositionWithOneFromTheWholeDeck) {
  for (float x : {0.0f, 0.99999994f}) {
    SCOPED_TRACE(x);
    Deck deck = orderedDeck();
    shuffle(deck, [x] { return x; });
    // With x of 0 each step swaps position p with position 1. [1,2,3,...] becomes [2,1,3,...],
    // then [3,1,2,...], and ends as [52,1,2,...,51].
    EXPECT_EQ(deck[0], 52);
    for (int p = 2; p <= kCardsInDeck; ++p) EXPECT_EQ(deck[static_cast<std::size_t>(p - 1)], p - 1);
  }
}

TEST(Shuffle, FractionsThatPickEachOwnPositionChangeNothing) {
  Deck deck = orderedDeck();
  int i = 0;
  // The i-th call, counting from 0, returns (i+0.5)/52, the middle of position i+1's share, so
  // every swap is with itself.
  shuffle(deck, [&i] { return (static_cast<float>(i++) + 0.5f) / kCardsInDeck; });
  EXPECT_EQ(deck, orderedDeck());
}

TEST(Shuffle, SeededFromTheTimeOfDay) {
  Deck a = orderedDeck(), b = orderedDeck(), c = orderedDeck();
  // The same time of day gives the same order. A time differing only in hundredths gives another,
  // and sorting then checks the result is still a permutation.
  shuffle(a, 43200.25);
  shuffle(b, 43200.25);
  shuffle(c, 43200.30);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a, orderedDeck());
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, orderedDeck()) << "every index still once";
}

TEST(DrawNextCard, MakesTheNextDeckCardCurrent) {
  GameState game;
  setUpDeck(game);
  // 51 is 40 plus 11, the queen of spades. Position 0 keeps index 1, the ace of hearts.
  game.deck[1] = 51;  // the queen of spades second
  drawNextCard(game);
  EXPECT_EQ(game.current.descriptor, "AHA3401");
  drawNextCard(game);
  EXPECT_EQ(game.cardsDrawn, 2);
  EXPECT_EQ(game.current.descriptor, "QSQ6025");
  EXPECT_EQ(game.current.face, 'Q');
  EXPECT_EQ(game.current.suitCode, 6);
  EXPECT_EQ(game.current.colour, 0);
}

TEST(DrawNextCard, NotPastTheLastCard) {
  GameState game;
  setUpDeck(game);
  // With all 52 already drawn there is no next card, so drawing is a Failure.
  game.cardsDrawn = kCardsInDeck;
  EXPECT_THROW(drawNextCard(game), console::Failure);
}

}  // namespace
}  // namespace cardgame
