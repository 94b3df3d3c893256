/*
 * Checks the drawing side of the game: the deal, the cards-remaining counter, clearing of the
 * message area, refills, wiping a card and the flashing banner. Most tests call one routine on a
 * fresh Rig, then read the screen model, the tones and the device's elapsed time. DealtGame
 * instead runs playOneGame with no scripted answers, so it stops at the first question after the
 * nine cards are dealt. The expected cards come from shuffledDeck with kSeed.
 */
#include "tableau.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "banner.hpp"
#include "deck.hpp"
#include "game_steps.hpp"
#include "message_area.hpp"
#include "pauses.hpp"
#include "screen_golden.hpp"
#include "screen_text.hpp"
#include "zorivan_harness.hpp"

namespace cardgame {
namespace {

using zorivan_test::Ending;
using zorivan_test::faceAt;
using zorivan_test::faceOf;
using zorivan_test::Rig;
using zorivan_test::textAt;

// Rebuilds the shuffled deck for the given seconds; the deal test expects the game started from
// kSeed to deal it in this order.
Deck shuffledDeck(double seconds) {
  GameState game;
  setUpDeck(game);
  shuffle(game.deck, seconds);
  return game.deck;
}

// Position counts from 1, so slot s shows the card at position s + 1.
std::string descriptorAt(const Deck& deck, int position) {
  return descriptorOf(cardCode(deck[static_cast<std::size_t>(position - 1)], fillRankLetters()));
}

// A game dealt up to its first question.
struct DealtGame {
  Rig rig;
  GameState game;
  // With no answers scripted, the game runs until it first asks, which the harness reports as
  // kScriptExhausted; by then all nine cards are dealt.
  DealtGame() {
    setUpDeck(game);
    const auto outcome = zorivan_test::runUntilDone([&] { playOneGame(rig.con, game); });
    EXPECT_EQ(outcome.ending, Ending::kScriptExhausted);
  }
};

TEST(Deal, TableauBannerAndLabelsAsTheGoldenScreen) {
  DealtGame dealt;
  // The whole screen is compared, since Region defaults to every row and column.
  zorivan_test::expectGolden(dealt.rig.screen(), "dealt_tableau");
}

// The deal puts the deck's first nine cards into Q1..E3 with their labels,
// each card face with its tone, while the banner flashes three times a card.
TEST(Deal, NineCardsFromTheDeckInSlotOrder) {
  DealtGame dealt;
  const auto& screen = dealt.rig.screen();
  const Deck deck = shuffledDeck(zorivan_test::kSeed);
  for (int slot = 0; slot < kSlots; ++slot) {
    const auto& place = kSlotPlaces[static_cast<std::size_t>(slot)];
    SCOPED_TRACE(place.designation);
    EXPECT_EQ(faceAt(screen, place.card), faceOf(descriptorAt(deck, slot + 1)));
    const std::string label =
        std::string(1, place.designation[0]) + " " + place.designation[1] + " ";
    EXPECT_EQ(textAt(screen, place.card.row + 5, place.card.col + 2, 4), label);
    // Labels are written in 0x0E, yellow on black.
    EXPECT_EQ(screen.cell(place.card.row + 5, place.card.col + 2).attr, 0x0E);
  }
  // 52 minus the nine dealt cards leaves 43.
  EXPECT_EQ(testing_support::rowFrom(screen, 12, 50), " 43 Cards Remaining");
  ASSERT_EQ(dealt.rig.device.tones(), 9);
  for (const auto& sound : dealt.rig.device.sounds()) {
    EXPECT_EQ(sound.hertz, 12500);
    // Each tone is 12500 Hz and lasts half of 1/18.2 seconds, about 27 ms.
    EXPECT_NEAR(std::chrono::duration<double>(sound.length).count(), 0.5 / 18.2, 1e-3);
  }
  // Three banner flashes per card for nine cards make 27 flashes, about two seconds in all, so
  // kBannerFlash is near 74 ms.
  EXPECT_EQ(dealt.rig.device.now(), 27 * kBannerFlash);
  EXPECT_NEAR(std::chrono::duration<double>(dealt.rig.device.now()).count(), 2.0, 0.1);
}

TEST(CounterLine, OneCharacterShorterBelowTenWithNothingStale) {
  Rig rig;
  showCounter(rig.con, 10);
  EXPECT_EQ(testing_support::rowFrom(rig.screen(), 12, 50), " 10 Cards Remaining");
  // The count drops to one digit here; reading the whole row from column 50 shows that the old
  // trailing character is not left behind.
  showCounter(rig.con, 9);
  EXPECT_EQ(testing_support::rowFrom(rig.screen(), 12, 50), " 9 Cards Remaining");
  EXPECT_EQ(rig.screen().cell(12, 51).attr, 0x02);
}

// Answers start in column 73 and may reach column 80: the clearing takes
// the rows to the edge, so that no answer shows through the next.
TEST(MessageArea, ClearedInBlackToColumn80LeavingRedOnBlack) {
  Rig rig;
  showWin(rig.con);
  for (int row = 4; row <= 11; ++row) {
    rig.con.moveCursor(row, 73);
    rig.con.writeText("Q1xxxxxx");
  }
  clearMessageArea(rig.con);
  for (int row = 4; row <= 11; ++row) {
    EXPECT_EQ(textAt(rig.screen(), row, 50, 31), std::string(31, ' ')) << "row " << row;
    EXPECT_EQ(rig.screen().cell(row, 55).attr, 0x00);
    EXPECT_EQ(rig.screen().cell(row, 80).attr, 0x00);
  }
  // Once the area is cleared, the current colours are red on black.
  EXPECT_EQ(rig.screen().foreground(), 4);
  EXPECT_EQ(rig.screen().background(), 0);
}

// The deck is set up but not shuffled, so the first two draws are the descriptors AHA3401 and
// 2H23402. With Q2 and W1 emptied, each refill takes the first empty slot in slot order. The third
// call finds both slots filled, with no new card drawn, and must return false without writing
// anything.
TEST(Refill, FirstEmptySlotInSlotOrderWithoutALabel) {
  Rig rig;
  GameState game;
  setUpDeck(game);
  game.slots[1].empty = true;  // Q2
  game.slots[3].empty = true;  // W1
  drawNextCard(game);
  ASSERT_TRUE(refillWithCurrentCard(rig.con, game));
  EXPECT_EQ(faceAt(rig.screen(), kSlotPlaces[1].card), faceOf("AHA3401"));
  // Row 7, column 22 is where Q2's label sits in the deal; a refill leaves it blank.
  EXPECT_EQ(textAt(rig.screen(), 7, 22, 4), "    ") << "no label on a refill";
  EXPECT_FALSE(game.slots[1].empty);
  EXPECT_EQ(game.slots[1].descriptor, "AHA3401");
  drawNextCard(game);
  ASSERT_TRUE(refillWithCurrentCard(rig.con, game));
  EXPECT_EQ(faceAt(rig.screen(), kSlotPlaces[3].card), faceOf("2H23402"));
  const auto version = rig.screen().version();
  EXPECT_FALSE(refillWithCurrentCard(rig.con, game));
  EXPECT_EQ(rig.screen().version(), version) << "nothing written when no slot is empty";
  EXPECT_EQ(rig.device.tones(), 2);
}

// W2's card covers rows 10 to 14 and columns 20 to 26. The half-block edges at columns 16 and 30
// belong to W1 and W3 and must survive, as must W2's label on row 15.
TEST(WipeCardArea, BlackOverTheFaceAndTheLabelKept) {
  DealtGame dealt;
  const auto& screen = dealt.rig.screen();
  wipeCardArea(dealt.rig.con, kSlotPlaces[4].card);  // W2
  for (int row = 10; row <= 14; ++row) {
    EXPECT_EQ(textAt(screen, row, 20, 7), "       ");
    EXPECT_EQ(screen.cell(row, 16).ch, 222) << "W1 untouched, row " << row;
    EXPECT_EQ(screen.cell(row, 30).ch, 221) << "W3 untouched, row " << row;
    for (int col = 20; col <= 26; ++col) EXPECT_EQ(screen.cell(row, col).attr, 0x00);
  }
  EXPECT_EQ(textAt(screen, 15, 22, 4), "W 2 ");
}

// Letter widths read from the rows: runs of columns that hold ink, split by
// columns blank in every row.
std::vector<int> letterWidths(const std::array<std::string, kBannerRows>& rows) {
  // A column holds ink when any row has 'I' there. Every gap before a run of ink must be exactly
  // two columns wide, leading blanks included, while trailing blanks go unchecked. For example,
  // "II  III" gives widths 2 and 3.
  std::vector<int> widths;
  int run = 0, gap = 0;
  for (std::size_t col = 0; col < rows[0].size(); ++col) {
    bool ink = false;
    for (const auto& row : rows) ink = ink || row[col] == 'I';
    if (ink) {
      if (gap) {
        EXPECT_EQ(gap, 2) << "gap before column " << col;
      }
      ++run;
      gap = 0;
    } else {
      if (run) widths.push_back(run);
      run = 0;
      ++gap;
    }
  }
  if (run) widths.push_back(run);
  return widths;
}

TEST(Banner, BlockLettersOfIStraightThreeSlantedFive) {
  const auto& rows = bannerRows();
  for (const auto& row : rows) {
    EXPECT_EQ(row.size(), rows[0].size());
    EXPECT_EQ(row.find_first_not_of("I "), std::string::npos);
  }
  // At most 40 columns, so a banner written from column 41 ends by column 80.
  EXPECT_LE(rows[0].size(), 40u);
  // Z O R I V A N
  EXPECT_EQ(letterWidths(rows), (std::vector<int>{5, 3, 3, 3, 5, 3, 5}));
  EXPECT_EQ(kBannerHeading.size(), 33u);
  EXPECT_EQ(kBannerHeading.substr(0, 10), "    ***   ");
  EXPECT_EQ(kBannerHeading.substr(27), "   ***");
}

TEST(Banner, FlashesThreeTimesAndStaysBlue) {
  Rig rig;
  flashBanner(rig.con);
  const auto& screen = rig.screen();
  EXPECT_EQ(textAt(screen, 16, 41, 33), kBannerHeading);
  for (int k = 1; k <= kBannerRows; ++k) {
    EXPECT_EQ(textAt(screen, 17 + k, 41, 39), bannerRows()[static_cast<std::size_t>(k - 1)]);
    // Banner rows start at row 18, one row below the heading's row 16 plus one, and stay in 0x01,
    // blue on black, after the last flash.
    EXPECT_EQ(screen.cell(17 + k, 41).attr, 0x01);
  }
  // One frame is drawn per flash, three in all.
  EXPECT_EQ(rig.device.frames(), 3);
  EXPECT_EQ(rig.device.now(), 3 * kBannerFlash);
}

}  // namespace
}  // namespace cardgame
